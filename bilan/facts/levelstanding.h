// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tally.h"

#include <cstdint>
#include <vector>

namespace bilan {

// A level counts as reached at this % right over at least this many notes, three exercises'
// worth, so that one lucky exercise is not enough.
constexpr double reachedPercent = 80;
constexpr std::int64_t reachedNotes = 24;

// Where a pupil stands in one clef: what the class view, the bulletin, the report and the
// workbook all say of its level.
struct LevelStanding {
    int reached = -1;    // the hardest level reached, as the drill numbers it; -1 for none
    int practised = -1;  // the level of the latest tally in that clef; -1 without one
    bool graded = false; // at least one note named in that clef
};

// The standing in `cle` from `tallies[i]` for each i in `chosen`, in any order.
LevelStanding levelStanding(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                            int cle);
// The same from every tally of `tallies`.
LevelStanding levelStanding(const std::vector<Tally>& tallies, int cle);

} // namespace bilan
