// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "levelstanding.h"

#include "summary.h"
#include "tables.h"

#include <array>
#include <numeric>

namespace bilan {

// Each chosen tally of clef `cle` is added to the totals of its level, in the drill's order; a
// tally of another clef, or whose level index falls past the drill's table, counts for nothing,
// not even for `practised`.
LevelStanding levelStanding(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                            int cle) {
    std::array<Totals, drill::niveaux.size()> byLevel{};
    LevelStanding standing;
    const Tally* latest = nullptr;
    for (const int i : chosen) {
        const Tally& tally = tallies[static_cast<std::size_t>(i)];
        const std::size_t level = drill::levelIndex(tally.niveau);
        if (tally.cle != cle || level >= byLevel.size()) {
            continue;
        }
        byLevel[level].add(tally);
        // On the same day and second a later index in `chosen` replaces the earlier, since `>=`
        // lets a tie through.
        if (latest == nullptr || tally.jour > latest->jour ||
            (tally.jour == latest->jour && tally.secondes >= latest->secondes)) {
            latest = &tally;
        }
    }
    if (latest != nullptr) {
        standing.practised = latest->niveau;
    }
    // The walk runs from the hardest level down, so the first level to pass both thresholds is the
    // hardest reached; 20 right of 24 notes (83.3%) passes, while 20 of 23 fails the note count.
    // `graded` turns on for any level with a % right.
    for (std::size_t level = byLevel.size(); level-- > 0;) {
        const Totals& totals = byLevel[level];
        const std::optional<double> percent = totals.percentRight();
        standing.graded = standing.graded || percent.has_value();
        if (standing.reached < 0 && percent && *percent >= reachedPercent &&
            totals.justes + totals.fausses >= reachedNotes) {
            standing.reached = drill::niveaux[level].niveau;
        }
    }
    return standing;
}

LevelStanding levelStanding(const std::vector<Tally>& tallies, int cle) {
    // Indices 0 to size - 1, so that every tally is chosen.
    std::vector<int> every(tallies.size());
    std::iota(every.begin(), every.end(), 0);
    return levelStanding(tallies, every, cle);
}

} // namespace bilan
