// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "charts.h"

#include "tables.h"
#include "tallytext.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <array>
#include <limits>

namespace bilan {

namespace {

constexpr std::array<QRgb, clefCount> clefColours{0x1f77b4, 0xd62728, 0x2ca02c, 0x9467bd,
                                                  0xff7f0e, 0x8c564b, 0xe377c2, 0x17becf};
// Levels are indexed by their position in the drill's table of levels. The same index picks a
// level's colour here and its point shape below, so bars, points and legend entries agree.
constexpr std::array<QRgb, levelCount> levelColours{0xa6cee3, 0xb2df8a, 0xfdbf6f, 0xfb9a99,
                                                    0xcab2d6};
// drawMarker in pdfpage.cpp draws each of these shapes, so the printed legend shows what the
// chart's scatter series show.
constexpr std::array<QScatterSeries::MarkerShape, levelCount> levelShapes{
    QScatterSeries::MarkerShapeCircle, QScatterSeries::MarkerShapeRectangle,
    QScatterSeries::MarkerShapeTriangle, QScatterSeries::MarkerShapeRotatedRectangle,
    QScatterSeries::MarkerShapeStar};
// Milliseconds in a day: 24 × 3600 × 1000 = 86,400,000.
constexpr qint64 dayMs = 24 * 3600 * 1000;

} // namespace

// The index is cast to size_t, so a negative clef becomes a huge index that `.at()` rejects
// instead of reading outside the table.
QColor clefColour(int cle) {
    return QColor(clefColours.at(static_cast<std::size_t>(cle)));
}

QColor levelColour(int levelIndex) {
    return QColor(levelColours.at(static_cast<std::size_t>(levelIndex)));
}

QScatterSeries::MarkerShape levelShape(int levelIndex) {
    return levelShapes.at(static_cast<std::size_t>(levelIndex));
}

QColor trendColour() {
    return QColor(0x505050);
}

// Days are Julian day numbers; the QDateTime here is in local time. Every point and both ends of
// dayAxis go through this function, so they all sit at the same hour of their day.
qint64 noonOf(int jour) {
    return QDateTime(QDate::fromJulianDay(jour), QTime(12, 0)).toMSecsSinceEpoch();
}

// The caller owns the returned chart. Animation is off so that a chart rendered at once onto a
// page shows its series in their final place.
QChart* titledChart(const QString& title) {
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

// The axis is added to `chart`, which then owns it; series still have to be attached to it by the
// caller.
QDateTimeAxis* dayAxis(QChart* chart, QDate from, QDate to) {
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("dd/MM"));
    time->setTickCount(5);
    const qint64 first = noonOf(from.toJulianDay());
    const qint64 last = noonOf(to.toJulianDay());
    // Room for the first and last points' markers, however long the period.
    const qint64 room = std::max(dayMs / 2, (last - first) / 40);
    time->setRange(QDateTime::fromMSecsSinceEpoch(first - room),
                   QDateTime::fromMSecsSinceEpoch(last + room));
    chart->addAxis(time, Qt::AlignBottom);
    return time;
}

// "%d" labels the ticks as whole numbers. The axis always starts at 0.
QValueAxis* valueAxis(QChart* chart, double top, const QString& title, Qt::Alignment side) {
    auto* axis = new QValueAxis;
    axis->setRange(0, top);
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(axis, side);
    return axis;
}

// A clef gets a row only if at least one of its levels has a percentage. A level gets a bar set
// only if at least one of those rows has a value for it.
QChart* percentChart(const TotalsTable& totals) {
    QChart* chart = titledChart(QString::fromUtf8("Réussite par clé et niveau"));
    std::vector<int> clefs;
    for (int cle = 0; cle < static_cast<int>(clefCount); ++cle) {
        for (const Totals& t : totals[static_cast<std::size_t>(cle)]) {
            if (t.percentRight()) {
                clefs.push_back(cle);
                break;
            }
        }
    }
    auto* bars = new QHorizontalBarSeries;
    for (int level = 0; level < static_cast<int>(levelCount); ++level) {
        auto* set = new QBarSet(levelName(drill::niveaux[static_cast<std::size_t>(level)].niveau));
        set->setColor(levelColour(level));
        set->setBorderColor(levelColour(level).darker(130));
        bool used = false;
        for (const int cle : clefs) {
            const auto percent =
                totals[static_cast<std::size_t>(cle)][static_cast<std::size_t>(level)]
                    .percentRight();
            // Each set needs exactly one value per category, in the order of `clefs`, or its bars
            // would slip onto the wrong rows; a missing percentage is therefore a zero-length bar.
            set->append(percent.value_or(0));
            used = used || percent.has_value();
        }
        if (used) {
            bars->append(set);
        } else {
            // A set that is never appended to the series is owned by nothing, so it is deleted
            // here.
            delete set;
        }
    }
    // The series must belong to the chart before axes are attached to it.
    chart->addSeries(bars);
    auto* categories = new QBarCategoryAxis;
    for (const int cle : clefs) {
        categories->append(clefName(cle));
    }
    chart->addAxis(categories, Qt::AlignLeft);
    bars->attachAxis(categories);
    // The bars run horizontally, so the 0–100 percentage axis goes at the bottom and the clef
    // names on the left.
    bars->attachAxis(
        valueAxis(chart, 100, QString::fromUtf8("% de notes justes"), Qt::AlignBottom));
    return chart;
}

QChart* progressChart(const ClefProgress& clef, QDate from, QDate to) {
    QChart* chart = titledChart(clefName(clef.cle));
    QDateTimeAxis* time = dayAxis(chart, from, to);
    QValueAxis* percent = valueAxis(chart, 100, QString::fromUtf8("% justes"), Qt::AlignLeft);
    percent->setTickCount(6);
    // Adds a series to the chart before tying it to both axes, since attaching needs a series the
    // chart already holds.
    const auto attach = [&](QXYSeries* series) {
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(percent);
    };
    if (const auto trend = leastSquares(clef.points)) {
        auto* line = new QLineSeries;
        line->setName(QStringLiteral("Tendance"));
        line->setPen(QPen(trendColour(), 2, Qt::DashLine));
        // Over the days practised only: drawn further, it would claim what nobody measured.
        for (const int jour : {clef.points.front().jour, clef.points.back().jour}) {
            line->append(static_cast<double>(noonOf(jour)), trend->at(jour));
        }
        attach(line);
    }
    // There is one scatter series per listed level; a point whose levelIndex is not in
    // clef.levelIndices is not drawn.
    for (const int level : clef.levelIndices) {
        auto* points = new QScatterSeries;
        points->setName(levelName(drill::niveaux[static_cast<std::size_t>(level)].niveau));
        points->setMarkerShape(levelShape(level));
        points->setMarkerSize(9);
        points->setColor(levelColour(level));
        // The border is darkened by 170, the same as drawMarker's pen, so the printed legend
        // matches the points.
        points->setBorderColor(levelColour(level).darker(170));
        for (const ProgressPoint& p : clef.points) {
            if (p.levelIndex == level) {
                points->append(static_cast<double>(noonOf(p.jour)), p.percent);
            }
        }
        attach(points);
    }
    return chart;
}

} // namespace bilan
