// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "summary.h"

#include <QDateTime>

#include <algorithm>

namespace bilan {

// Returns none when no note was named, so there is never a division by zero.
std::optional<double> percentRight(std::int64_t justes, std::int64_t fausses) {
    if (justes + fausses == 0) {
        return std::nullopt;
    }
    return 100.0 * static_cast<double>(justes) / static_cast<double>(justes + fausses);
}

// Counts every tally. Only graded tallies feed the average, each note weighted by its number of
// notes named.
void Totals::add(const Tally& tally) {
    ++tallies;
    questions += tally.questions;
    justes += tally.justes;
    fausses += tally.fausses;
    if (tally.graded()) {
        // For example, a note of 15 over 10 notes and a note of 10 over 30 notes give (150 + 300)
        // / 40 = 11.25.
        const int weight = tally.justes + tally.fausses;
        weightedNotes += tally.note * weight;
        noteWeight += weight;
    }
}

void Totals::add(const Totals& other) {
    tallies += other.tallies;
    questions += other.questions;
    justes += other.justes;
    fausses += other.fausses;
    weightedNotes += other.weightedNotes;
    noteWeight += other.noteWeight;
}

// Returns none when no graded tally was added, even if questions or notes were counted.
std::optional<double> Totals::average() const {
    if (noteWeight == 0) {
        return std::nullopt;
    }
    return weightedNotes / static_cast<double>(noteWeight);
}

void ChosenTotals::add(const Snapshot& snapshot, const std::vector<TallyRef>& chosen) {
    for (const TallyRef ref : chosen) {
        const Tally& t = snapshot[ref];
        const std::size_t level = drill::levelIndex(t.niveau);
        // Tallies whose clef or level lies outside the table are left out of every cell.
        if (t.cle < clefCount && level < levelCount) {
            table_[t.cle][level].add(t);
        }
    }
}

TotalsTable totalsByClefAndLevel(const Snapshot& snapshot, const std::vector<TallyRef>& chosen) {
    ChosenTotals totals;
    totals.add(snapshot, chosen);
    return totals.byClefAndLevel();
}

} // namespace bilan
