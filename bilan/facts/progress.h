// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "summary.h"
#include "tally.h"

#include <QDate>

#include <optional>
#include <vector>

namespace bilan {

// One day's work with one clef at one level.
struct ProgressPoint {
    int jour = 0;
    int levelIndex = 0; // in the drill's level table
    double percent = 0; // of notes named right
};

// value = slope × jour + intercept, fitted by least squares.
struct Trend {
    double slope = 0;
    double intercept = 0;

    double at(int jour) const { return slope * jour + intercept; }
};
// None unless the points span two days or more.
std::optional<Trend> leastSquares(const std::vector<ProgressPoint>& points);

// What a pupil did with one clef.
struct ClefProgress {
    int cle = 0;
    std::vector<ProgressPoint> points; // by day, then level; days without a note named left out
    std::vector<int> levelIndices;     // the levels practised, easiest first
    Totals totals;
};

// A calendar month's totals; `month` is its first day.
struct MonthTotals {
    QDate month;
    Totals totals;
};

// One pupil's tallies, gathered for a report to the family.
struct PupilProgress {
    qint64 exercises = 0; // started, as the drill counts its questions
    int sessions = 0;     // days with at least one exercise
    QDate first;
    QDate last;
    std::vector<ClefProgress> clefs; // in the drill's clef order, only those practised
    // The first and the last month with a note named; the same month when there is one.
    std::optional<MonthTotals> firstMonth;
    std::optional<MonthTotals> lastMonth;
};
PupilProgress pupilProgress(const std::vector<Tally>& tallies);

} // namespace bilan
