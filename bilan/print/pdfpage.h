// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>
#include <QScatterSeries>
#include <QString>

#include <optional>
#include <vector>

class QChart;
class QPageLayout;
class QPainter;
class QPdfWriter;

namespace bilan {

// The pieces both printed documents share.

// Pages are laid out at screen resolution, so that a chart's fonts keep their size; a printer
// is given the same, so that it prints the pages a PDF holds.
constexpr int pageResolution = 96;

// A4 with 15 mm margins.
QPageLayout pageLayout();

// The page layout and resolution above; the title and the program's name are the only metadata.
void preparePdf(QPdfWriter& writer, const QString& title);

// Draws `chart` into `area`, and deletes it.
void drawChart(QPainter& painter, QChart* chart, const QRectF& area);

// A legend entry: a marker of a series' shape, or else a line.
struct LegendEntry {
    QString name;
    QColor colour;
    std::optional<QScatterSeries::MarkerShape> marker;
    Qt::PenStyle line = Qt::SolidLine;
};

// Entries left to right from the top left of `area`, on as many lines as its width needs: a name
// is never shortened. Returns the height drawn.
double drawLegend(QPainter& painter, const QRectF& area, const std::vector<LegendEntry>& entries);
double legendHeight(const QPainter& painter, double width, const std::vector<LegendEntry>& entries);

// A marker as a chart draws the points of a series, centred on `centre`.
void drawMarker(QPainter& painter, QPointF centre, double size, QScatterSeries::MarkerShape shape,
                QColor colour);

} // namespace bilan
