#pragma once

#include "tally.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bilan {

// Sums over tallies. The average is weighted by the notes graded, so that a long session
// counts for more than a short one.
struct Totals {
    std::int64_t tallies = 0;
    std::int64_t questions = 0;
    std::int64_t justes = 0;
    std::int64_t fausses = 0;
    double weightedNotes = 0;
    std::int64_t noteWeight = 0;

    void add(const Tally& tally);
    std::optional<double> percentRight() const; // none when no note was graded
    std::optional<double> average() const;
};

// Totals per clef (0 to 7) and level index (0 to 4, as in the drill's level table).
using TotalsTable = std::array<std::array<Totals, 5>, 8>;
TotalsTable totalsByClefAndLevel(const std::vector<Tally>& tallies, const std::vector<int>& chosen);
int levelIndex(int niveau); // 0 to 4

// One point of the average over time; `moment` in milliseconds since the epoch.
struct AveragePoint {
    qint64 moment;
    double average;
};

// More points than a chart draws quickly and a reader can tell apart.
constexpr std::size_t maxChartPoints = 2000;

// Per clef, a point for each graded tally, or per day (at noon) when there would be more
// than `maxPoints` in all; sorted by time.
std::array<std::vector<AveragePoint>, 8> averageSeries(const std::vector<Tally>& tallies,
                                                       const std::vector<int>& chosen,
                                                       std::size_t maxPoints);

} // namespace bilan
