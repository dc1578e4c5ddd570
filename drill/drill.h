#pragma once

#include "etat.h"

#include <functional>

namespace drill {

class Affichage;
class Horloge;

// The drill state and its actions. Every action that makes no sense at the moment is
// ignored silently; only Sauveresul (through the display) can throw.
class Drill {
  public:
    using DessineNote = std::function<void(int i, int degre)>;

    Drill(Affichage& affichage, Horloge& horloge) : affichage_(affichage), horloge_(horloge) {}

    Etat& etat() { return etat_; }
    const Etat& etat() const { return etat_; }

    // Start-up values: treble clef, level 2, empty answers, then `init` and `affiche`.
    void demarrage();
    // Reset of the exercise and the tally; leaves cle, niveau, curseur and solution.
    void init();

    // The eight notes of a new exercise; `dessine` is called as each note is accepted.
    void tirage(const DessineNote& dessine);

    void ajouterep(int v);
    void effacederniere(); // the erase button
    void clicsouris(int x, int y);
    void corrige();
    void note();

    // Settings changes: log the tally if an exercise was started, set, reset.
    void changecle(int cle);
    void changeniveau(int niveau);

    int numnote(int degre) const;

  private:
    template <typename Applique> void changeReglage(Applique applique);

    Etat etat_;
    Affichage& affichage_;
    Horloge& horloge_;
};

} // namespace drill
