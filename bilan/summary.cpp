#include "summary.h"

#include "tables.h"

#include <QDateTime>

#include <algorithm>
#include <unordered_map>

namespace bilan {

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

std::optional<double> Totals::percentRight() const {
    if (justes + fausses == 0) {
        return std::nullopt;
    }
    return 100.0 * static_cast<double>(justes) / static_cast<double>(justes + fausses);
}

std::optional<double> Totals::average() const {
    if (noteWeight == 0) {
        return std::nullopt;
    }
    return weightedNotes / static_cast<double>(noteWeight);
}

int levelIndex(int niveau) {
    const auto found =
        std::find_if(drill::niveaux.begin(), drill::niveaux.end(),
                     [niveau](const drill::Niveau& n) { return n.niveau == niveau; });
    return static_cast<int>(found - drill::niveaux.begin());
}

TotalsTable totalsByClefAndLevel(const std::vector<Tally>& tallies,
                                 const std::vector<int>& chosen) {
    TotalsTable table{};
    for (const int i : chosen) {
        const Tally& tally = tallies[i];
        table[tally.cle][levelIndex(tally.niveau)].add(tally);
    }
    return table;
}

std::array<std::vector<AveragePoint>, 8> averageSeries(const std::vector<Tally>& tallies,
                                                       const std::vector<int>& chosen,
                                                       std::size_t maxPoints) {
    std::array<std::vector<AveragePoint>, 8> series;
    const auto graded =
        std::count_if(chosen.begin(), chosen.end(), [&](int i) { return tallies[i].graded(); });
    if (static_cast<std::size_t>(graded) <= maxPoints) {
        for (const int i : chosen) {
            if (tallies[i].graded()) {
                series[tallies[i].cle].push_back(
                    {tallies[i].moment().toMSecsSinceEpoch(), tallies[i].note});
            }
        }
    } else {
        std::array<std::unordered_map<int, Totals>, 8> days;
        for (const int i : chosen) {
            if (tallies[i].graded()) {
                days[tallies[i].cle][tallies[i].jour].add(tallies[i]);
            }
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
