#pragma once

#include "affichage.h"
#include "horloge.h"

#include <stdexcept>
#include <string>
#include <vector>

// Records every display call in order, so tests can check sequences as well as effects.
class FakeAffichage : public drill::Affichage {
  public:
    std::vector<std::string> appels;
    std::vector<double> notesExercice;
    bool sauveresulEchoue = false;

    void initlab() override { appels.push_back("initlab"); }
    void majeleve() override { appels.push_back("majeleve"); }
    void affiche() override { appels.push_back("affiche"); }
    void effacenotes() override { appels.push_back("effacenotes"); }
    void montreNoteExercice(double g) override {
        appels.push_back("montreNoteExercice");
        notesExercice.push_back(g);
    }
    void videNoteExercice() override { appels.push_back("videNoteExercice"); }
    void montreDepart() override { appels.push_back("montreDepart"); }
    void montreCle() override { appels.push_back("montreCle"); }
    void montreNiveau() override { appels.push_back("montreNiveau"); }
    void Sauveresul() override {
        appels.push_back("Sauveresul");
        if (sauveresulEchoue) {
            throw std::runtime_error("Ne peut créer le fichier x");
        }
    }
    int combien(const std::string& nom) const {
        int n = 0;
        for (const auto& a : appels) {
            n += a == nom;
        }
        return n;
    }
};

// A clock that gives each reading `repetitions` times, then moves on by `pas` ms.
class FakeHorloge : public drill::Horloge {
  public:
    FakeHorloge(int depart, int pas, int repetitions)
        : lecture_(depart), pas_(pas), repetitions_(repetitions) {}
    int millisecondesDuJour() override {
        if (++servies_ > repetitions_) {
            servies_ = 1;
            lecture_ = (lecture_ + pas_) % 86'400'000;
        }
        ++appels;
        return lecture_;
    }
    int derniere() const { return lecture_; }
    long appels = 0;

  private:
    int lecture_;
    int pas_;
    int repetitions_;
    int servies_ = 0;
};
