#pragma once

#include "snapshot.h"
#include "tables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace bilan {

constexpr std::size_t clefCount = drill::cles.size();
constexpr std::size_t levelCount = drill::niveaux.size();

// The share of notes named right, in percent; none when no note was graded.
std::optional<double> percentRight(std::int64_t justes, std::int64_t fausses);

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
    std::optional<double> percentRight() const { return bilan::percentRight(justes, fausses); }
    std::optional<double> average() const;
};

// Totals per clef and level index (as in the drill's tables).
using TotalsTable = std::array<std::array<Totals, levelCount>, clefCount>;

// One point of the average over time; `moment` in milliseconds since the epoch.
struct AveragePoint {
    qint64 moment;
    double average;
};
using AverageSeries = std::array<std::vector<AveragePoint>, clefCount>;

// More points than a chart draws quickly and a reader can tell apart.
constexpr std::size_t maxChartPoints = 2000;

// The totals of the chosen tallies by clef and level, and by clef and day, kept up to date as
// tallies are chosen, so that lines added cost only themselves.
class ChosenTotals {
  public:
    void add(const Snapshot& snapshot, const std::vector<TallyRef>& chosen);
    const TotalsTable& byClefAndLevel() const { return table_; }
    // Per clef, a point for each graded tally of `chosen` (the tallies added so far), or per
    // day (at noon) when there would be more than `maxPoints` in all; sorted by time.
    AverageSeries averageSeries(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                std::size_t maxPoints) const;

  private:
    TotalsTable table_{};
    std::size_t graded_ = 0;
    std::array<std::unordered_map<int, Totals>, clefCount> days_;
    // Each day's noon in milliseconds since the epoch, found once: the time zone's rules are
    // slow to look up, and a chart asks for every day at every change.
    std::unordered_map<int, qint64> noons_;
};

TotalsTable totalsByClefAndLevel(const Snapshot& snapshot, const std::vector<TallyRef>& chosen);
AverageSeries averageSeries(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                            std::size_t maxPoints);

} // namespace bilan
