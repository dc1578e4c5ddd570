// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartpair.h"

#include "charts.h"
#include "tallymodel.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFontMetrics>

#include <algorithm>

namespace bilan {

namespace {

// As many days on the time axis as fit whole: too many, and a narrow chart shortens each
// to « 22/0… ».
void fitDayTicks(QChart* chart) {
    for (QAbstractAxis* axis : chart->axes(Qt::Horizontal)) {
        if (auto* days = qobject_cast<QDateTimeAxis*>(axis)) {
            const QFontMetrics metrics(days->labelsFont());
            const int room = metrics.horizontalAdvance(days->min().toString(days->format())) +
                             metrics.averageCharWidth() * 4;
            days->setTickCount(
                std::clamp(static_cast<int>(chart->plotArea().width()) / room + 1, 2, 5));
        }
    }
}

void replaceChart(QChartView* view, QChart* chart) {
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace

// The views belong to the page they are laid out on.
ChartPair::ChartPair(QObject* parent)
    : QObject(parent), progressView_(new QChartView), percentView_(new QChartView) {
    progressView_->setObjectName(QStringLiteral("progressChart"));
    percentView_->setObjectName(QStringLiteral("percentChart"));
    for (QChartView* view : {progressView_, percentView_}) {
        view->setRenderHint(QPainter::Antialiasing);
        // Shorter, a chart shortens its axes' labels and titles to « … ».
        view->setMinimumSize(240, 250);
        // A graphics view takes drops for its scene, which wants none: they go to the window.
        view->setAcceptDrops(false);
    }
}

void ChartPair::draw(const TallyModel& model, const QStringList& names,
                     const std::vector<int>& pupilOfSource, const std::vector<int>& drawn,
                     QDate from, QDate to, const PointSeriesHook& eachSeries) {
    const Snapshot& snapshot = *model.snapshot();
    if (model.added()) {
        totals_.add(snapshot, *model.added());
        pupilDays_.add(snapshot, *model.added(), pupilOfSource);
    } else {
        totals_ = {};
        totals_.add(snapshot, model.chosen());
        pupilDays_ = {};
        pupilDays_.add(snapshot, model.chosen(), pupilOfSource);
    }
    replaceChart(percentView_, percentChart(totals_.byClefAndLevel()));
    QChart* progress =
        progressionChart(progressPicture(pupilDays_, names, drawn, from, to), eachSeries);
    connect(progress, &QChart::plotAreaChanged, progress, [progress] { fitDayTicks(progress); });
    replaceChart(progressView_, progress);
}

} // namespace bilan
