/*
 * Sums tallies into Totals per clef and level, and per clef and day, the figures behind the tables
 * and the average charts. ChosenTotals::add fills both from tally references, skipping a tally
 * whose clef or level lies outside the tables. averageSeries then plots one point per graded
 * tally, or one per day once there would be too many. The free functions build a fresh
 * ChosenTotals for a single call.
 */
#include "summary.h"

#include <QDateTime>

#include <algorithm>

namespace bilan {

// 6 right and 2 wrong give 75; no notes at all give no value rather than a division by zero.
std::optional<double> percentRight(std::int64_t justes, std::int64_t fausses) {
    if (justes + fausses == 0) {
        return std::nullopt;
    }
    return 100.0 * static_cast<double>(justes) / static_cast<double>(justes + fausses);
}

void Totals::add(const Tally& tally) {
    ++tallies;
    questions += tally.questions;
    justes += tally.justes;
    fausses += tally.fausses;
    if (tally.graded()) {
        // A note of 8 over 10 notes and one of 4 over 30 average (80 + 120) / 40 = 5. Ungraded
        // tallies still add to the counts, but not to the average.
        const int weight = tally.justes + tally.fausses;
        weightedNotes += tally.note * weight;
        noteWeight += weight;
    }
}

std::optional<double> Totals::average() const {
    if (noteWeight == 0) {
        return std::nullopt;
    }
    return weightedNotes / static_cast<double>(noteWeight);
}

void ChosenTotals::add(const Snapshot& snapshot, const std::vector<TallyRef>& chosen) {
    // Tallies of one day and clef mostly come together: the last bucket is kept at hand.
    Totals* day = nullptr;
    // With lastCle at -1, the first graded tally always looks its bucket up. The pointer stays
    // valid as other days are inserted, since unordered_map does not move its elements.
    int lastJour = 0;
    int lastCle = -1;
    for (const TallyRef ref : chosen) {
        const Tally& t = snapshot[ref];
        const std::size_t level = drill::levelIndex(t.niveau);
        if (t.cle >= clefCount || level >= levelCount) {
            continue;
        }
        table_[t.cle][level].add(t);
        if (!t.graded()) {
            continue;
        }
        ++graded_;
        if (t.jour != lastJour || t.cle != lastCle) {
            day = &days_[t.cle][t.jour];
            // Each day's noon is converted once, whichever clef first brings that day.
            if (!noons_.contains(t.jour)) {
                noons_.emplace(t.jour, QDateTime(t.date(), QTime(12, 0)).toMSecsSinceEpoch());
            }
            lastJour = t.jour;
            lastCle = t.cle;
        }
        day->add(t);
    }
}

AverageSeries ChosenTotals::averageSeries(const Snapshot& snapshot,
                                          const std::vector<TallyRef>& chosen,
                                          std::size_t maxPoints) const {
    AverageSeries series;
    // graded_ counts the graded tallies of every add so far, across all clefs.
    if (graded_ <= maxPoints) {
        for (const TallyRef ref : chosen) {
            const Tally& t = snapshot[ref];
            if (t.graded() && t.cle < clefCount) {
                series[t.cle].push_back({t.moment().toMSecsSinceEpoch(), t.note});
            }
        }
    } else {
        for (std::size_t cle = 0; cle < days_.size(); ++cle) {
            for (const auto& [jour, totals] : days_[cle]) {
                if (const auto average = totals.average()) {
                    series[cle].push_back({noons_.at(jour), *average});
                }
            }
        }
    }
    for (auto& points : series) {
        // Day points come from unordered maps in no set order, so each clef's points are sorted by
        // moment; stable, so equal moments keep their order.
        std::stable_sort(
            points.begin(), points.end(),
            [](const AveragePoint& a, const AveragePoint& b) { return a.moment < b.moment; });
    }
    return series;
}

TotalsTable totalsByClefAndLevel(const Snapshot& snapshot, const std::vector<TallyRef>& chosen) {
    ChosenTotals totals;
    totals.add(snapshot, chosen);
    return totals.byClefAndLevel();
}

AverageSeries averageSeries(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                            std::size_t maxPoints) {
    ChosenTotals totals;
    totals.add(snapshot, chosen);
    return totals.averageSeries(snapshot, chosen, maxPoints);
}

} // namespace bilan
