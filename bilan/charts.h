#pragma once

#include "summary.h"

#include <QColor>

class QChart;

namespace bilan {

QColor clefColour(int cle);         // the colour of a clef's series
QColor levelColour(int levelIndex); // the colour of a level's bars, by index in the drill's table

// The average over time, one line per clef that has a point; the chart belongs to the caller.
QChart* averageChart(const AverageSeries& series);
// The percentage of notes named right, one bar per level, grouped by clef (one row each).
QChart* percentChart(const TotalsTable& totals);

} // namespace bilan
