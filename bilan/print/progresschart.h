// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chartpoints.h"
#include "pdfpage.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QChart;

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

// What a point stands for, as its tooltip tells it.
QString pointText(const ChartPoint& point, const QStringList& names, const QLocale& locale);

// % of notes named right over time: one colour per clef, one shape per level, and each clef's
// trend over the period. Hovering a point tells what it stands for; clicking a pupil's
// point calls `picked` with that pupil. The chart belongs to the caller.
QChart* progressionChart(const ProgressPicture& picture, const QStringList& names,
                         std::function<void(int pupil)> picked);

// The legend of `picture` drawn apart from its chart, names never shortened: its clefs' colours,
// then its points' shapes.
std::vector<LegendEntry> progressLegend(const ProgressPicture& picture);

} // namespace bilan
