// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "noteshape.h"

#include <array>

namespace staff {

namespace {

struct HeadRow {
    int dy;
    int left; // first column, relative to x
    int length;
};

// A filled oval 8 wide and 7 high, centred half a pixel left of x.
constexpr std::array<HeadRow, 7> head{{
    {-3, -2, 4},
    {-2, -3, 6},
    {-1, -4, 8},
    {0, -4, 8},
    {1, -4, 8},
    {2, -3, 6},
    {3, -2, 4},
}};

constexpr int ledgerLeft = -8;
constexpr int ledgerLength = 16;

// Above the (upper) staff, whose top line is step 10.
constexpr std::array<int, 3> above{12, 14, 16};
// Below a single staff, whose bottom line is step 2.
constexpr std::array<int, 3> belowSingle{0, -2, -4};
// Below the lower staff of the grand staff, whose bottom line is step -10.
constexpr std::array<int, 3> belowGrand{-12, -14, -16};

} // namespace

std::vector<int> ledgerSteps(int degre, bool grandePortee) {
    std::vector<int> steps;
    for (const int step : above) {
        if (degre >= step) {
            steps.push_back(step);
        }
    }
    if (grandePortee) {
        if (degre == 0) {
            steps.push_back(0);
        }
        for (const int step : belowGrand) {
            if (degre <= step) {
                steps.push_back(step);
            }
        }
    } else if (degre >= belowSingle.back()) {
        for (const int step : belowSingle) {
            if (degre <= step) {
                steps.push_back(step);
            }
        }
    }
    return steps;
}

std::vector<Run> noteRuns(int x, int degre, bool grandePortee) {
    const int y = rowOfStep(degre);
    std::vector<Run> runs;
    for (const HeadRow& row : head) {
        runs.push_back({x + row.left, y + row.dy, row.length});
    }
    for (const int step : ledgerSteps(degre, grandePortee)) {
        runs.push_back({x + ledgerLeft, rowOfStep(step), ledgerLength});
    }
    return runs;
}

} // namespace staff
