// Times the real clock-bound generation: 200 exercises per family and level.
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
} // namespace

int main() {
    constexpr int exercices = 200;
    SansAffichage affichage;
    drill::HorlogeSysteme horloge;
    drill::Drill d(affichage, horloge);
    d.demarrage();
    std::printf("%-12s %6s %12s %12s\n", "family", "level", "median ms", "p95 ms");
    for (int cle : {0, drill::GRAND_PORTEE}) {
        for (const auto& niveau : drill::niveaux) {
            d.etat().cle = cle;
            d.etat().niveau = niveau.valeur;
            std::vector<double> durees;
            for (int k = 0; k < exercices; ++k) {
                const auto debut = std::chrono::steady_clock::now();
                d.tirage([](int, int) {});
                durees.push_back(std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - debut)
                                     .count());
            }
            std::sort(durees.begin(), durees.end());
            std::printf("%-12s %6d %12.2f %12.2f\n", cle == 0 ? "single" : "grand", niveau.valeur,
                        durees[exercices / 2], durees[exercices * 95 / 100]);
        }
    }
}
