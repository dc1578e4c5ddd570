// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drill.h"

#include "clock.h"
#include "display.h"
#include "generator.h"
#include "nombres.h"
#include "resultslog.h"
#include "tables.h"

#include <cstdlib>

namespace drill {

namespace {
void emptyAnswers(Etat& etat) {
    for (int i = 1; i <= 8; ++i) {
        etat.reponses[i] = VIDE;
    }
}
} // namespace

void Drill::startUp() {
    etat_.cle = 0;
    display_.showClef();
    etat_.niveau = 2;
    display_.showLevel();
    emptyAnswers(etat_);
    display_.majeleve();
    display_.initlab();
    init();
    display_.affiche();
}

void Drill::init() {
    emptyAnswers(etat_);
    etat_.encours = false;
    display_.initlab();
    display_.majeleve();
    display_.effacenotes();
    etat_.questions = 0;
    etat_.justes = 0;
    etat_.fausses = 0;
    etat_.moyenne = SANS_MOYENNE;
    display_.affiche();
    display_.clearGrade();
    display_.showStartButton();
}

void Drill::startExercise(const DrawNote& draw) {
    ++etat_.questions;
    display_.affiche();
    etat_.encours = true;
    tirage(draw);
}

void Drill::openAnswers() {
    etat_.curseur = 1;
}

void Drill::tirage(const DrawNote& draw) {
    const Family f = family(etat_.cle, etat_.niveau);
    Generator generator;
    etat_.solution[0] = f.reference;
    for (int i = 1; i <= 8; ++i) {
        const int previous = etat_.solution[i - 1];
        int s = 0;
        do {
            // Reseeded before every draw, retries included: a repeated clock reading repeats
            // the draw, so each note waits for a new reading.
            generator.reseed(static_cast<std::uint64_t>(clock_.millisecondsOfDay()));
            s = generator.draw(f.drawSize) + f.offset;
            etat_.solution[i] = s;
        } while (std::abs(s - previous) > f.largestJump || s == previous);
        draw(i, s);
        etat_.reponses[i] = VIDE;
    }
}

void Drill::ajouterep(int v) {
    if (!etat_.encours || etat_.curseur < 1 || etat_.curseur > 8) {
        return;
    }
    etat_.reponses[etat_.curseur] = v;
    ++etat_.curseur;
    display_.majeleve();
}

void Drill::eraseLast() {
    if (!etat_.encours || etat_.curseur < 2 || etat_.curseur > 9) {
        return;
    }
    --etat_.curseur;
    etat_.reponses[etat_.curseur] = VIDE;
    display_.majeleve();
}

void Drill::mousePress(int x, int y) {
    ajouterep(answerCell(x, y));
}

void Drill::corrige() {
    if (!etat_.encours) {
        return;
    }
    int wrong = 0;
    for (int i = 1; i <= 8; ++i) {
        if (etat_.reponses[i] == numnote(etat_.solution[i])) {
            ++etat_.justes;
        } else {
            ++wrong;
        }
    }
    display_.showGrade(20 - 2.5 * wrong);
    etat_.fausses += wrong;
    etat_.encours = false;
    note();
    display_.affiche();
}

void Drill::note() {
    // The divisor is 8 per graded exercise, never 0 here. Label8 follows at the next affiche,
    // which corrige runs before any event can be processed.
    const long double total = static_cast<long double>(etat_.justes) + etat_.fausses;
    etat_.moyenne = arrondi40(20.0L * etat_.justes / total);
}

void Drill::logIfStarted() {
    if (etat_.questions > 0) {
        log_.Sauveresul();
    }
}

template <typename Apply> void Drill::changeSetting(Apply apply) {
    // Logged first, so the line names the clef and level the tally was made under.
    logIfStarted();
    apply();
    init();
    display_.affiche();
}

void Drill::changeClef(int cle) {
    changeSetting([&] {
        etat_.cle = cle;
        display_.showClef();
    });
}

void Drill::changeLevel(int niveau) {
    changeSetting([&] {
        etat_.niveau = niveau;
        display_.showLevel();
    });
}

int Drill::numnote(int degre) const {
    return drill::numnote(degre, etat_.cle);
}

} // namespace drill
