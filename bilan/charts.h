#pragma once

#include "summary.h"

#include <QColor>

class QChart;

namespace bilan {

QColor clefColour(int cle);         // the colour of a clef's series, 0 to 7
QColor levelColour(int levelIndex); // the colour of a level's bars, 0 to 4

// The average over time, one line per clef that has a point; the chart belongs to the caller.
QChart* averageChart(const std::array<std::vector<AveragePoint>, 8>& series);
// The percentage of notes named right, one bar per level, grouped by clef (one row each).
QChart* percentChart(const TotalsTable& totals);

} // namespace bilan
