#include "summary.h"

#include <QDateTime>

#include <algorithm>
#include <unordered_map>

namespace bilan {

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

TotalsTable totalsByClefAndLevel(const Snapshot& snapshot, const std::vector<TallyRef>& chosen) {
    TotalsTable table{};
    for (const TallyRef ref : chosen) {
        const Tally& tally = snapshot[ref];
        const std::size_t level = drill::levelIndex(tally.niveau);
        if (tally.cle < clefCount && level < levelCount) {
            table[tally.cle][level].add(tally);
        }
    }
    return table;
}

AverageSeries averageSeries(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                            std::size_t maxPoints) {
    AverageSeries series;
    const auto graded = std::count_if(chosen.begin(), chosen.end(),
                                      [&](TallyRef ref) { return snapshot[ref].graded(); });
    if (static_cast<std::size_t>(graded) <= maxPoints) {
        for (const TallyRef ref : chosen) {
            const Tally& t = snapshot[ref];
            if (t.graded() && t.cle < clefCount) {
                series[t.cle].push_back({t.moment().toMSecsSinceEpoch(), t.note});
            }
        }
    } else {
        std::array<std::unordered_map<int, Totals>, clefCount> days;
        // Tallies of one day and clef mostly come together: the last bucket is kept at hand.
        Totals* last = nullptr;
        int lastJour = 0;
        int lastCle = -1;
        for (const TallyRef ref : chosen) {
            const Tally& t = snapshot[ref];
            if (!t.graded() || t.cle >= clefCount) {
                continue;
            }
            if (t.jour != lastJour || t.cle != lastCle) {
                last = &days[t.cle][t.jour];
                lastJour = t.jour;
                lastCle = t.cle;
            }
            last->add(t);
        }
        for (std::size_t cle = 0; cle < days.size(); ++cle) {
            for (const auto& [jour, totals] : days[cle]) {
                if (const auto average = totals.average()) {
                    const QDateTime noon(QDate::fromJulianDay(jour), QTime(12, 0));
                    series[cle].push_back({noon.toMSecsSinceEpoch(), *average});
                }
            }
        }
    }
    for (auto& points : series) {
        std::stable_sort(
            points.begin(), points.end(),
            [](const AveragePoint& a, const AveragePoint& b) { return a.moment < b.moment; });
    }
    return series;
}

} // namespace bilan
