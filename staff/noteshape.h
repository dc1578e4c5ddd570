// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace staff {

// A horizontal run of ink: pixels x .. x + length - 1 of row y.
struct Run {
    int x;
    int y;
    int length;
};

// Where notes stand, relative to the staff picture's top-left corner: the row of the staff
// step `degre`, and the column of note i (1 to 8) of an exercise.
constexpr int rowOfStep(int degre) {
    return 69 - 3 * degre;
}
constexpr int columnOfNote(int i) {
    return 60 * i + 30;
}

// Steps of the ledger lines a note on `degre` needs, from the staff outwards.
std::vector<int> ledgerSteps(int degre, bool grandePortee);

// The ink of one note centred on (x, y of `degre`): the seven rows of its head, then its
// ledger lines, 16 pixels each.
std::vector<Run> noteRuns(int x, int degre, bool grandePortee);

} // namespace staff
