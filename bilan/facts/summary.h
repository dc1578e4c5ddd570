// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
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
    void add(const Totals& other);
    std::optional<double> percentRight() const { return bilan::percentRight(justes, fausses); }
    std::optional<double> average() const;
};

// Totals per clef and level index (as in the drill's tables).
using TotalsTable = std::array<std::array<Totals, levelCount>, clefCount>;

// More points than a chart draws quickly and a reader can tell apart.
constexpr std::size_t maxChartPoints = 2000;

// The totals of the chosen tallies by clef and level, kept up to date as tallies are chosen, so
// that lines added cost only themselves.
class ChosenTotals {
  public:
    void add(const Snapshot& snapshot, const std::vector<TallyRef>& chosen);
    const TotalsTable& byClefAndLevel() const { return table_; }

  private:
    TotalsTable table_{};
};

TotalsTable totalsByClefAndLevel(const Snapshot& snapshot, const std::vector<TallyRef>& chosen);

} // namespace bilan
