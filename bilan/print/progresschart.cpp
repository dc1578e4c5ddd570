// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "progresschart.h"

#include "charts.h"
#include "reporttext.h"
#include "summary.h"
#include "tables.h"
#include "tallytext.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <map>
#include <set>

namespace bilan {

namespace {

// The opacity of the class's mean points.
constexpr int fainter = 90;
// More pupils than a title names one by one.
constexpr std::size_t namedInTitle = 3;

// The shape a point is drawn in: its level's, or the one for several levels.
int shapeKey(const ChartPoint& point) {
    // A point within one level keys to that level's index; a point spanning several keys to
    // levelCount, one past the last level, which shapeOf and shapeName read as the mixed key.
    // Lowest 2 and highest 2 give 2; lowest 1 and highest 3 give levelCount.
    return point.lowestLevel == point.highestLevel ? point.lowestLevel
                                                   : static_cast<int>(levelCount);
}

QScatterSeries::MarkerShape shapeOf(int key) {
    return key < static_cast<int>(levelCount) ? levelShape(key) : mixedLevelsShape;
}

// Keys below levelCount index drill::niveaux, so a key must come from shapeKey; levelCount alone
// names the mixed levels.
QString shapeName(int key) {
    return key < static_cast<int>(levelCount)
               ? levelName(drill::niveaux[static_cast<std::size_t>(key)].niveau)
               : QString::fromUtf8("Niveaux mêlés");
}

QString levelsText(const ChartPoint& point) {
    const QString lowest =
        levelName(drill::niveaux[static_cast<std::size_t>(point.lowestLevel)].niveau);
    if (point.lowestLevel == point.highestLevel) {
        return lowest;
    }
    return QString::fromUtf8("%1 à %2").arg(
        lowest, levelName(drill::niveaux[static_cast<std::size_t>(point.highestLevel)].niveau));
}

// The pupils `shown`, by name when they are few: "Léa", "Léa et Hugo", "12 élèves".
QString whoText(const QStringList& names, const std::vector<int>& shown) {
    // Callers pass at least one pupil, since takeLast needs a name to take; a pupil index outside
    // `names` gives an empty name through value(). Four pupils give "4 élèves"; three give "Léa,
    // Hugo et Inès".
    if (shown.size() > namedInTitle) {
        return QString::fromUtf8("%1 élèves").arg(shown.size());
    }
    QStringList named;
    for (const int pupil : shown) {
        named << names.value(pupil);
    }
    const QString last = named.takeLast();
    return named.isEmpty() ? last
                           : named.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
}

QString spanName(MeanSpan span) {
    switch (span) {
    case MeanSpan::Day:
        return QStringLiteral("jour");
    case MeanSpan::Week:
        return QStringLiteral("semaine");
    case MeanSpan::Month:
        return QStringLiteral("mois");
    case MeanSpan::Year:
        return QString::fromUtf8("année");
    }
    return {};
}

// When a point was: its day, or the week, month or year its mean stands for.
QString spanText(const ChartPoint& point) {
    // point.jour is the Julian day the span starts on; a single day falls through the switch to
    // the plain day text at the end.
    const QDate first = QDate::fromJulianDay(point.jour);
    switch (point.span) {
    case MeanSpan::Day:
        break;
    case MeanSpan::Week:
        return QStringLiteral("Semaine du ") + dayText(first, true);
    case MeanSpan::Month:
        return monthText(first, true);
    case MeanSpan::Year:
        return QString::number(first.year());
    }
    return dayText(first, true);
}

} // namespace

// Exact comparison works because the chart places its points from the same noonOf(jour) and
// percent; every match is kept, not only the first.
std::vector<ChartPoint> pointsAt(const std::vector<ChartPoint>& points, QPointF at) {
    std::vector<ChartPoint> found;
    for (const ChartPoint& point : points) {
        if (static_cast<double>(noonOf(point.jour)) == at.x() && point.percent == at.y()) {
            found.push_back(point);
        }
    }
    return found;
}

ProgressPicture progressPicture(const PupilDays& days, const QStringList& names,
                                const std::vector<int>& shown, QDate from, QDate to) {
    ProgressPicture picture;
    // Alone in the view, the one pupil is shown without being chosen.
    const bool classMean = shown.empty() && names.size() > 1;
    const std::vector<int> drawn = shown.empty() ? std::vector<int>{0} : shown;
    if (!classMean) {
        picture.title = names.isEmpty() ? QStringLiteral("Progression")
                                        : QStringLiteral("Progression de ") + whoText(names, drawn);
        picture.points = days.pupilPoints();
    }
    // Means replace the pupils' points when no pupil is chosen among several, and also when the
    // pupils' points exceed maxChartPoints.
    if (classMean || picture.points.size() > maxChartPoints) {
        // Days, or longer spans where the days would be too many to draw.
        MeanSpan span = MeanSpan::Day;
        picture.points = days.classMeans(span);
        // Widens Day, Week, Month, Year by the enum's integer value, so the spans must keep that
        // order; at Year it stops even if the points are still too many.
        while (picture.points.size() > maxChartPoints && span != MeanSpan::Year) {
            span = static_cast<MeanSpan>(static_cast<int>(span) + 1);
            picture.points = days.classMeans(span);
        }
        // Titles such as "Moyenne de la classe par mois" or "Moyenne par semaine de Léa et Hugo",
        // naming the span finally chosen.
        picture.title =
            classMean
                ? QStringLiteral("Moyenne de la classe par ") + spanName(span)
                : QStringLiteral("Moyenne par %1 de %2").arg(spanName(span), whoText(names, drawn));
    }
    picture.from = from;
    picture.to = to;
    // A null bound is stretched to the earliest or latest point's day; a given bound is kept even
    // when points lie outside it.
    for (const ChartPoint& point : picture.points) {
        const QDate day = QDate::fromJulianDay(point.jour);
        if (from.isNull() && (picture.from.isNull() || day < picture.from)) {
            picture.from = day;
        }
        if (to.isNull() && (picture.to.isNull() || day > picture.to)) {
            picture.to = day;
        }
    }
    // With no points and no bounds the axis shows today; with only an end known, it starts there.
    if (picture.from.isNull()) {
        picture.from = picture.to.isNull() ? QDate::currentDate() : picture.to;
    }
    // Keeps the axis from running backwards: if `from` is given as the 10th and the last point is
    // on the 1st, the loop sets `to` to the 1st and it is reset here to the 10th.
    if (picture.to.isNull() || picture.to < picture.from) {
        picture.to = picture.from;
    }
    return picture;
}

QString pointText(const ChartPoint& point, const QStringList& names) {
    // A pupil index names the pupil; a mean, whose pupil is below 0, tells how many pupils it
    // averages.
    const QString who =
        point.pupil >= 0
            ? names.value(point.pupil)
            : (point.pupils == 1 ? QString::fromUtf8("Moyenne d'un élève")
                                 : QString::fromUtf8("Moyenne de %1 élèves").arg(point.pupils));
    QString text =
        QStringLiteral("%1\n%2 · %3 · %4\n%5 · %6 de notes justes")
            .arg(who, spanText(point), clefName(point.cle), levelsText(point),
                 countText(point.exercises, "exercice", "exercices"), percentText(point.percent));
    // The mark out of 20 is added only when the point has one, written with one decimal.
    if (point.mark) {
        text += QString::fromUtf8(" · note %1/20").arg(decimalNumberText(*point.mark, 1));
    }
    return text;
}

QChart* progressionChart(const ProgressPicture& picture, const PointSeriesHook& eachSeries) {
    QChart* chart = titledChart(picture.title);
    // At the side, where the clefs' and levels' names have room.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    QDateTimeAxis* time = dayAxis(chart, picture.from, picture.to);
    time->setFormat(QStringLiteral("dd/MM/yy"));
    QValueAxis* percent =
        valueAxis(chart, 100, QString::fromUtf8("% de notes justes"), Qt::AlignLeft);
    percent->setTickCount(6);
    // Each series is added to the chart before its axes are attached, as attachAxis requires.
    const auto attach = [&](QXYSeries* series) {
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(percent);
    };
    std::set<int> clefs;
    std::set<int> shapes;
    // Grouping by clef and shape gives one scatter series per pair, added by the map in ascending
    // clef, then shape, order.
    std::map<std::pair<int, int>, std::vector<ChartPoint>> bySeries; // by clef and shape
    for (const ChartPoint& point : picture.points) {
        clefs.insert(point.cle);
        shapes.insert(shapeKey(point));
        bySeries[{point.cle, shapeKey(point)}].push_back(point);
    }
    for (const auto& [key, points] : bySeries) {
        auto* series = new QScatterSeries;
        series->setMarkerShape(shapeOf(key.second));
        // The first point decides the style of the whole group: a pupil's points are large and
        // solid, means small and translucent.
        if (points.front().pupil >= 0) {
            series->setMarkerSize(10);
            series->setColor(clefColour(key.first));
            series->setBorderColor(clefColour(key.first).darker(150));
        } else {
            // A class's many days, smaller and faint, so that the trends read through them.
            QColor faint = clefColour(key.first);
            faint.setAlpha(fainter);
            series->setMarkerSize(7);
            series->setColor(faint);
            series->setBorderColor(faint);
        }
        for (const ChartPoint& point : points) {
            series->append(static_cast<double>(noonOf(point.jour)), point.percent);
        }
        attach(series);
        // The hook runs after attach, so it sees the series already in the chart with both axes.
        if (eachSeries) {
            eachSeries(chart, series, points);
        }
    }
    // Each clef's trend stands for the clef in the legend, even when it has no line; drawn
    // after the points, so that a crowd of them does not hide it.
    for (const int cle : clefs) {
        // Named for the clef, so this line is the clef's legend entry; it is attached with no
        // points when leastSquares gives no trend.
        auto* line = new QLineSeries;
        line->setName(clefName(cle));
        line->setPen(QPen(clefColour(cle), 3));
        const std::vector<ProgressPoint> series = clefSeries(picture.points, cle);
        if (const auto trend = leastSquares(series)) {
            // The trend is drawn as one straight segment from the clef's earliest to its latest
            // day, each end's height taken from the fitted line.
            const auto [first, last] = std::minmax_element(
                series.begin(), series.end(),
                [](const ProgressPoint& a, const ProgressPoint& b) { return a.jour < b.jour; });
            for (const int jour : {first->jour, last->jour}) {
                line->append(static_cast<double>(noonOf(jour)), trend->at(jour));
            }
        }
        attach(line);
    }
    // The shapes' key, in grey: the points' colours are the clefs'.
    for (const int key : shapes) {
        auto* sample = new QScatterSeries;
        sample->setName(shapeName(key));
        sample->setMarkerShape(shapeOf(key));
        sample->setMarkerSize(10);
        sample->setColor(QColor(0x909090));
        sample->setBorderColor(QColor(0x505050));
        attach(sample);
    }
    // Hides the legend markers of every scatter series that holds points, leaving the clef lines
    // and the empty shape samples, so the legend reads clefs, then shapes.
    for (QAbstractSeries* series : chart->series()) {
        const bool points = qobject_cast<QScatterSeries*>(series) != nullptr &&
                            !qobject_cast<QScatterSeries*>(series)->points().isEmpty();
        for (QLegendMarker* marker : chart->legend()->markers(series)) {
            marker->setVisible(!points);
        }
    }
    return chart;
}

// Builds the same two sets as progressionChart, in the same ascending order, so this legend
// matches the chart's; clef entries carry no shape.
std::vector<LegendEntry> progressLegend(const ProgressPicture& picture) {
    std::set<int> clefs;
    std::set<int> shapes;
    for (const ChartPoint& point : picture.points) {
        clefs.insert(point.cle);
        shapes.insert(shapeKey(point));
    }
    std::vector<LegendEntry> entries;
    for (const int cle : clefs) {
        entries.push_back({clefName(cle), clefColour(cle), std::nullopt});
    }
    for (const int key : shapes) {
        entries.push_back({shapeName(key), QColor(Qt::gray), shapeOf(key)});
    }
    return entries;
}

} // namespace bilan
