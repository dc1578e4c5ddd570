// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace drill {

// What the drill asks of the screen. The window implements it; tests stub it.
class Display {
  public:
    virtual ~Display() = default;
    virtual void initlab() = 0;               // clear the solution row
    virtual void majeleve() = 0;              // show the eight answers
    virtual void affiche() = 0;               // refresh the tally texts
    virtual void effacenotes() = 0;           // wipe the notes drawn on the staff
    virtual void showGrade(double grade) = 0; // the grade of the exercise just graded
    virtual void clearGrade() = 0;
    virtual void showStartButton() = 0; // enabled and visible
    virtual void showClef() = 0;        // the pictures of the current `cle`
    virtual void showLevel() = 0;       // the text of the current `niveau`
};

} // namespace drill
