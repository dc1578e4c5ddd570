// Times the real clock-bound generation, 200 exercises per family and level, next to the span
// of clock readings each exercise used: the difference is what the engine itself costs.
#include "affichage.h"
#include "drill.h"
#include "horloge.h"
#include "tables.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
class SansAffichage : public drill::Affichage {
    void initlab() override {}
    void majeleve() override {}
    void affiche() override {}
    void effacenotes() override {}
    void montreNoteExercice(double) override {}
    void videNoteExercice() override {}
    void montreDepart() override {}
    void montreCle() override {}
    void montreNiveau() override {}
    void Sauveresul() override {}
};
// The system clock, remembering the first and last reading of one exercise.
class HorlogeComptee : public drill::Horloge {
  public:
    int millisecondesDuJour() override {
        derniere = systeme_.millisecondesDuJour();
        if (premiere < 0) {
            premiere = derniere;
        }
        return derniere;
    }
    int premiere = -1;
    int derniere = -1;

  private:
    drill::HorlogeSysteme systeme_;
};

double quantile(std::vector<double> valeurs, double q) {
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[static_cast<std::size_t>(q * (valeurs.size() - 1))];
}
} // namespace

int main() {
    constexpr int exercices = 200;
    SansAffichage affichage;
    HorlogeComptee horloge;
    drill::Drill d(affichage, horloge);
    d.demarrage();
    std::printf("%-8s %5s %10s %10s %14s %14s\n", "family", "level", "median ms", "p95 ms",
                "clock median", "clock p95");
    for (int cle : {0, drill::GRAND_PORTEE}) {
        for (const auto& niveau : drill::niveaux) {
            d.etat().cle = cle;
            d.etat().niveau = niveau.valeur;
            std::vector<double> durees;
            std::vector<double> lectures; // clock span of the exercise, in ms
            for (int k = 0; k < exercices; ++k) {
                horloge.premiere = -1;
                const auto debut = std::chrono::steady_clock::now();
                d.tirage([](int, int) {});
                const auto fin = std::chrono::steady_clock::now();
                durees.push_back(std::chrono::duration<double, std::milli>(fin - debut).count());
                lectures.push_back(horloge.derniere - horloge.premiere);
            }
            std::printf("%-8s %5d %10.2f %10.2f %14.2f %14.2f\n", cle == 0 ? "single" : "grand",
                        niveau.valeur, quantile(durees, 0.5), quantile(durees, 0.95),
                        quantile(lectures, 0.5), quantile(lectures, 0.95));
        }
    }
}
