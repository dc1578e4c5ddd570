// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress.h"
#include "summary.h"

#include <QColor>
#include <QScatterSeries>

class QChart;
class QDateTimeAxis;
class QValueAxis;

namespace bilan {

QColor clefColour(int cle);         // the colour of a clef's series
QColor levelColour(int levelIndex); // the colour of a level's bars, by index in the drill's table
QScatterSeries::MarkerShape levelShape(int levelIndex); // the shape of a level's points
QColor trendColour();
// The shape of a point standing for several levels at once.
constexpr QScatterSeries::MarkerShape mixedLevelsShape = QScatterSeries::MarkerShapePentagon;

// Where a chart puts a day's points: its noon, in milliseconds since the epoch.
qint64 noonOf(int jour);
// An empty chart with its title and its legend below.
QChart* titledChart(const QString& title);
// A time axis from `from` to `to` with room on either side for a point, added at the bottom.
QDateTimeAxis* dayAxis(QChart* chart, QDate from, QDate to);
// A value axis from 0 to `top`, added on `side`.
QValueAxis* valueAxis(QChart* chart, double top, const QString& title, Qt::Alignment side);

// The percentage of notes named right, one bar per level, grouped by clef (one row each).
QChart* percentChart(const TotalsTable& totals);
// A clef's % of notes named right day by day, on a time axis from `from` to `to`: one series
// per level, in its level's shape and colour, and the trend over the days practised, dashed.
QChart* progressChart(const ClefProgress& clef, QDate from, QDate to);

} // namespace bilan
