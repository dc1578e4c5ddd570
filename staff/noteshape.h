#pragma once

#include <vector>

namespace staff {

// A horizontal run of ink: pixels x .. x + length - 1 of row y.
struct Run {
    int x;
    int y;
    int length;
};

// Row of the staff step `degre`, relative to the top of the staff picture.
constexpr int rowOfStep(int degre) {
    return 69 - 3 * degre;
}

// Steps of the ledger lines a note on `degre` needs, from the staff outwards.
std::vector<int> ledgerSteps(int degre, bool grandePortee);

// The ink of one note centred on (x, y of `degre`): the seven rows of its head, then its
// ledger lines, 16 pixels each.
std::vector<Run> noteRuns(int x, int degre, bool grandePortee);

} // namespace staff
