// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chartpoints.h"
#include "pdfpage.h"

#include <QDate>
#include <QLocale>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QChart;
class QScatterSeries;

namespace bilan {

// What the progress chart draws, and whom.
struct ProgressPicture {
    QString title;
    std::vector<ChartPoint> points;
    QDate from; // the time axis, both days shown
    QDate to;
};

// The picture of the pupils `shown` (indices into `names`) from their `days`: each pupil's
// points, or the mean per day when no pupil is chosen among several or the points would be too
// many to tell apart.
ProgressPicture progressPicture(const PupilDays& days, const QStringList& names,
                                const std::vector<int>& shown, QDate from, QDate to);

// The points of a series that lie at `at`: several pupils may share a day and a score.
std::vector<ChartPoint> pointsAt(const std::vector<ChartPoint>& points, QPointF at);

// What a point stands for, as its tooltip tells it.
QString pointText(const ChartPoint& point, const QStringList& names);

// Given each series of points as it is added, with the points it draws.
using PointSeriesHook = std::function<void(QChart* chart, QScatterSeries* series,
                                           const std::vector<ChartPoint>& points)>;

// % of notes named right over time: one colour per clef, one shape per level, and each clef's
// trend over the period. The chart belongs to the caller.
QChart* progressionChart(const ProgressPicture& picture, const PointSeriesHook& eachSeries = {});

// The legend of `picture` drawn apart from its chart, names never shortened: its clefs' colours,
// then its points' shapes.
std::vector<LegendEntry> progressLegend(const ProgressPicture& picture);

} // namespace bilan
