#pragma once

#include "progress.h"
#include "summary.h"

#include <QColor>
#include <QScatterSeries>

class QChart;

namespace bilan {

QColor clefColour(int cle);         // the colour of a clef's series
QColor levelColour(int levelIndex); // the colour of a level's bars, by index in the drill's table
QScatterSeries::MarkerShape levelShape(int levelIndex); // the shape of a level's points
QColor trendColour();

// The average over time, one line per clef that has a point; the chart belongs to the caller.
QChart* averageChart(const AverageSeries& series);
// The percentage of notes named right, one bar per level, grouped by clef (one row each).
QChart* percentChart(const TotalsTable& totals);
// A clef's % of notes named right day by day, on a time axis from `from` to `to`: one series
// per level, in its level's shape and colour, and the trend over the days practised, dashed.
QChart* progressChart(const ClefProgress& clef, QDate from, QDate to);

} // namespace bilan
