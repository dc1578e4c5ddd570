// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chartpoints.h"
#include "progresschart.h"
#include "summary.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <vector>

class QChartView;

namespace bilan {

class TallyModel;

// The two charts of the rows a table shows: % right over time, and per clef and level, each
// laid out where its page wants it. Lines added to those shown are added to the charts' sums,
// not summed again from the start.
class ChartPair : public QObject {
    Q_OBJECT
  public:
    explicit ChartPair(QObject* parent);

    QChartView* progressView() const { return progressView_; }
    QChartView* percentView() const { return percentView_; }

    // Draws the rows of `model`, the pupils `drawn` (indices into `names`) each drawn apart on the
    // progress chart, from `from` to `to`; `eachSeries` is given its points' series.
    void draw(const TallyModel& model, const QStringList& names,
              const std::vector<int>& pupilOfSource, const std::vector<int>& drawn, QDate from,
              QDate to, const PointSeriesHook& eachSeries);

  private:
    QChartView* progressView_;
    QChartView* percentView_;
    ChosenTotals totals_;
    PupilDays pupilDays_;
};

} // namespace bilan
