#include "drill.h"

#include "affichage.h"
#include "generateur.h"
#include "horloge.h"
#include "nombres.h"
#include "tables.h"

#include <cstdlib>

namespace drill {

namespace {
void videReponses(Etat& etat) {
    for (int i = 1; i <= 8; ++i) {
        etat.reponses[i] = VIDE;
    }
}
} // namespace

void Drill::demarrage() {
    etat_.cle = 0;
    affichage_.montreCle();
    etat_.niveau = 2;
    affichage_.montreNiveau();
    videReponses(etat_);
    affichage_.majeleve();
    affichage_.initlab();
    init();
    affichage_.affiche();
}

void Drill::init() {
    videReponses(etat_);
    etat_.encours = false;
    affichage_.initlab();
    affichage_.majeleve();
    affichage_.effacenotes();
    etat_.questions = 0;
    etat_.justes = 0;
    etat_.fausses = 0;
    etat_.moyenne = SANS_MOYENNE;
    affichage_.affiche();
    affichage_.videNoteExercice();
    affichage_.montreDepart();
}

void Drill::tirage(const DessineNote& dessine) {
    const Famille f = famille(etat_.cle, etat_.niveau);
    Generateur generateur;
    etat_.solution[0] = f.reference;
    for (int i = 1; i <= 8; ++i) {
        const int precedente = etat_.solution[i - 1];
        int s = 0;
        do {
            // Reseeded before every draw, retries included: a repeated clock reading repeats
            // the draw, so each note waits for a new reading.
            generateur.reseed(static_cast<std::uint64_t>(horloge_.millisecondesDuJour()));
            s = generateur.tire(f.taille) + f.decalage;
            etat_.solution[i] = s;
        } while (std::abs(s - precedente) > f.saut || s == precedente);
        dessine(i, s);
        etat_.reponses[i] = VIDE;
    }
}

void Drill::ajouterep(int v) {
    if (!etat_.encours || etat_.curseur < 1 || etat_.curseur > 8) {
        return;
    }
    etat_.reponses[etat_.curseur] = v;
    ++etat_.curseur;
    affichage_.majeleve();
}

void Drill::effacederniere() {
    if (!etat_.encours || etat_.curseur < 2 || etat_.curseur > 9) {
        return;
    }
    --etat_.curseur;
    etat_.reponses[etat_.curseur] = VIDE;
    affichage_.majeleve();
}

void Drill::clicsouris(int x, int y) {
    ajouterep(cellule(x, y));
}

void Drill::corrige() {
    if (!etat_.encours) {
        return;
    }
    int fausses = 0;
    for (int i = 1; i <= 8; ++i) {
        if (etat_.reponses[i] == numnote(etat_.solution[i])) {
            ++etat_.justes;
        } else {
            ++fausses;
        }
    }
    affichage_.montreNoteExercice(20 - 2.5 * fausses);
    etat_.fausses += fausses;
    etat_.encours = false;
    note();
    affichage_.affiche();
}

void Drill::note() {
    // The divisor is 8 per graded exercise, never 0 here. Label8 follows at the next affiche,
    // which corrige runs before any event can be processed.
    const long double total = static_cast<long double>(etat_.justes) + etat_.fausses;
    etat_.moyenne = arrondi40(20.0L * etat_.justes / total);
}

template <typename Applique> void Drill::changeReglage(Applique applique) {
    if (etat_.questions > 0) {
        affichage_.Sauveresul();
    }
    applique();
    init();
    affichage_.affiche();
}

void Drill::changecle(int cle) {
    changeReglage([&] {
        etat_.cle = cle;
        affichage_.montreCle();
    });
}

void Drill::changeniveau(int niveau) {
    changeReglage([&] {
        etat_.niveau = niveau;
        affichage_.montreNiveau();
    });
}

int Drill::numnote(int degre) const {
    return drill::numnote(degre, etat_.cle);
}

} // namespace drill
