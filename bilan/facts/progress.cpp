// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progress.h"

#include "tables.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace bilan {

// Fits a straight line through (jour, percent) with the usual closed-form sums.
std::optional<Trend> leastSquares(const std::vector<ProgressPoint>& points) {
    if (points.empty()) {
        return std::nullopt;
    }
    // Centred on the first day, so that Julian day numbers squared lose no precision.
    const int origin = points.front().jour;
    double sumX = 0, sumY = 0, sumXX = 0, sumXY = 0;
    for (const ProgressPoint& p : points) {
        const double x = p.jour - origin;
        sumX += x;
        sumY += p.percent;
        sumXX += x * x;
        sumXY += x * p.percent;
    }
    const double n = static_cast<double>(points.size());
    // `spread` is n times the sum of squared distances from the mean day. It is zero when every
    // point falls on one day, a single point included, and then no slope exists.
    const double spread = n * sumXX - sumX * sumX;
    if (spread <= 0) {
        return std::nullopt;
    }
    const double slope = (n * sumXY - sumX * sumY) / spread;
    // This intercept is measured from `origin`. The return shifts it so that `at` takes raw Julian
    // days: slope × (jour − origin) + b equals slope × jour + (b − slope × origin).
    const double intercept = (sumY - slope * sumX) / n;
    return Trend{slope, intercept - slope * origin};
}

// Gathers the tallies in one pass into ordered maps. It then builds clefs, points and month totals
// from those maps, so every output list comes out sorted by its key.
PupilProgress pupilProgress(const std::vector<Tally>& tallies) {
    PupilProgress progress;
    std::set<int> days;
    // The tuple key orders the sessions by clef, then day, then level. The loop below relies on
    // that order to append each clef's points already sorted by day, then level.
    std::map<std::tuple<int, int, int>, Totals> sessions; // by clef, day and level
    std::map<int, Totals> clefs;
    std::map<QDate, Totals> months;
    for (const Tally& tally : tallies) {
        progress.exercises += tally.questions;
        days.insert(tally.jour);
        sessions[{tally.cle, tally.jour, static_cast<int>(drill::levelIndex(tally.niveau))}].add(
            tally);
        clefs[tally.cle].add(tally);
        const QDate date = tally.date();
        // Tallies are grouped under the first day of their month, so the map runs through months
        // in ascending order.
        months[QDate(date.year(), date.month(), 1)].add(tally);
    }
    // Several tallies on one day make a single session, because `days` is a set.
    progress.sessions = static_cast<int>(days.size());
    if (!days.empty()) {
        progress.first = QDate::fromJulianDay(*days.begin());
        progress.last = QDate::fromJulianDay(*days.rbegin());
    }
    for (const auto& [cle, totals] : clefs) {
        // Clefs come out in ascending `cle` order, since `clefs` is a map.
        progress.clefs.push_back({cle, {}, {}, totals});
    }
    for (const auto& [key, totals] : sessions) {
        const int cle = std::get<0>(key);
        const int jour = std::get<1>(key);
        const int level = std::get<2>(key);
        // The iterator is dereferenced unchecked. Every clef in a session key was also added to
        // `clefs` above, so the search always finds it.
        ClefProgress& clef = *std::find_if(progress.clefs.begin(), progress.clefs.end(),
                                           [cle](const ClefProgress& c) { return c.cle == cle; });
        if (std::find(clef.levelIndices.begin(), clef.levelIndices.end(), level) ==
            clef.levelIndices.end()) {
            clef.levelIndices.push_back(level);
        }
        // A day and level with no note named still records the level, but it adds no point.
        if (const auto percent = totals.percentRight()) {
            clef.points.push_back({jour, level, *percent});
        }
    }
    for (ClefProgress& clef : progress.clefs) {
        std::sort(clef.levelIndices.begin(), clef.levelIndices.end());
    }
    // Only months with a note named count. The first one found stays, and `lastMonth` is
    // overwritten up to the latest. A single such month fills both.
    for (const auto& [month, totals] : months) {
        if (totals.percentRight()) {
            if (!progress.firstMonth) {
                progress.firstMonth = MonthTotals{month, totals};
            }
            progress.lastMonth = MonthTotals{month, totals};
        }
    }
    return progress;
}

} // namespace bilan
