// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "etat.h"

#include <functional>

namespace drill {

class Clock;
class Display;
class ResultsLog;

// The drill state and every change made to it. Every action that makes no sense at the
// moment is ignored silently; only appending to the results log can throw.
class Drill {
  public:
    using DrawNote = std::function<void(int i, int degre)>;

    Drill(Display& display, ResultsLog& log, Clock& clock)
        : display_(display), log_(log), clock_(clock) {}

    const Etat& etat() const { return etat_; }

    // Start-up values: treble clef, level 2, empty answers, then `init` and `affiche`.
    void startUp();
    // Reset of the exercise and the tally; leaves cle, niveau, curseur and solution.
    void init();

    // A new exercise: counted and shown in the tally, running, and its eight notes drawn,
    // `draw` being called as each note is accepted. Answers still go to the slot the last
    // exercise left the cursor at, until `openAnswers`.
    void startExercise(const DrawNote& draw);
    // The next answer goes to slot 1.
    void openAnswers();

    void ajouterep(int v);
    void eraseLast(); // the erase button
    void mousePress(int x, int y);
    void corrige();

    // Settings changes: log the tally if an exercise was started, set, reset.
    void changeClef(int cle);
    void changeLevel(int niveau);
    // Appends the tally if an exercise was started since the last reset: before a settings
    // change, and when the close button ends the program.
    void logIfStarted();

    int numnote(int degre) const;

  private:
    void tirage(const DrawNote& draw);
    void note();
    template <typename Apply> void changeSetting(Apply apply);

    Etat etat_;
    Display& display_;
    ResultsLog& log_;
    Clock& clock_;
};

} // namespace drill
