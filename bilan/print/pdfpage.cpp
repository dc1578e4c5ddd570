// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfpage.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace bilan {

namespace {

// The same size as the chart's scatter points, so legend markers match them.
constexpr double markerSize = 9;
constexpr double symbolWidth = 22; // a marker or a short line, before the name

// Where each entry of a legend goes, and the height of them all.
struct LegendLayout {
    std::vector<QPointF> places; // the top left of each entry's symbol
    double height = 0;
};

// Wraps greedily: an entry that would pass `width` starts a new line, unless it is first on its
// line. So an entry wider than `width` gets a line to itself and overflows rather than being
// shortened. Example: with width 300, entries 120 wide and a gap of 20, the second entry starts at
// 140 and the third wraps, since 280 + 120 > 300.
LegendLayout layOut(const QFontMetricsF& metrics, double width,
                    const std::vector<LegendEntry>& entries) {
    LegendLayout layout;
    const double lineHeight = metrics.height() * 1.3;
    const double gap = metrics.averageCharWidth() * 3;
    double x = 0;
    double y = 0;
    for (const LegendEntry& entry : entries) {
        const double entryWidth = symbolWidth + 4 + metrics.horizontalAdvance(entry.name);
        if (x > 0 && x + entryWidth > width) {
            x = 0;
            y += lineHeight;
        }
        layout.places.emplace_back(x, y);
        x += entryWidth + gap;
    }
    // With no entries there is no height. Otherwise the height is the top of the last line plus
    // one line.
    layout.height = entries.empty() ? 0 : y + lineHeight;
    return layout;
}

// Builds a polygon whose first vertex is straight above the centre (angle −π/2). With innerRatio >
// 0 it has 2 × corners vertices, every odd one pulled in to radius × innerRatio, which makes a
// star. Example: 5 corners at 0.45 give 10 points alternating r and 0.45r.
QPolygonF regular(QPointF centre, double radius, int corners, double innerRatio) {
    QPolygonF polygon;
    const int points = innerRatio > 0 ? corners * 2 : corners;
    for (int i = 0; i < points; ++i) {
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / points;
        const double r = (innerRatio > 0 && i % 2 == 1) ? radius * innerRatio : radius;
        polygon << centre + QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    return polygon;
}

} // namespace

QPageLayout pageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

void preparePdf(QPdfWriter& writer, const QString& title) {
    writer.setResolution(pageResolution);
    writer.setPageLayout(pageLayout());
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("lecture-cles-bilan"));
}

// The scene takes the chart and deletes it when the scene is destroyed at the end of this
// function. The chart is laid out at exactly the area's size, so rendering into the area does not
// rescale it and its fonts keep their size.
void drawChart(QPainter& painter, QChart* chart, const QRectF& area) {
    QGraphicsScene scene;
    scene.addItem(chart); // the scene deletes it
    chart->setGeometry(QRectF(QPointF(0, 0), area.size()));
    scene.setSceneRect(chart->geometry());
    scene.render(&painter, area, scene.sceneRect());
}

// Uses the same layout as drawLegend, so the two heights agree only when the painter's font and
// the width are the same for both calls.
double legendHeight(const QPainter& painter, double width,
                    const std::vector<LegendEntry>& entries) {
    return layOut(QFontMetricsF(painter.font()), width, entries).height;
}

double drawLegend(QPainter& painter, const QRectF& area, const std::vector<LegendEntry>& entries) {
    const QFontMetricsF metrics(painter.font());
    const LegendLayout layout = layOut(metrics, area.width(), entries);
    // This must stay equal to layOut's line height (1.3 × font height), or symbols and names would
    // sit off the rows that were measured.
    const double lineHeight = metrics.height() * 1.3;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LegendEntry& entry = entries[i];
        const QPointF at = area.topLeft() + layout.places[i];
        const double middle = at.y() + lineHeight / 2;
        if (entry.marker) {
            drawMarker(painter, QPointF(at.x() + symbolWidth / 2, middle), markerSize,
                       *entry.marker, entry.colour);
        } else {
            painter.save();
            // An entry without a marker is drawn as a 3-wide line in the entry's pen style, for
            // example a dashed trend line.
            painter.setPen(QPen(entry.colour, 3, entry.line));
            painter.drawLine(QPointF(at.x(), middle), QPointF(at.x() + symbolWidth, middle));
            painter.restore();
        }
        painter.drawText(QRectF(at.x() + symbolWidth + 4, at.y(), area.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, entry.name);
    }
    return layout.height;
}

// The pen, brush and render hints are saved and restored, so the caller's painter is unchanged
// afterwards. A shape not listed in the switch draws nothing.
void drawMarker(QPainter& painter, QPointF centre, double size, QScatterSeries::MarkerShape shape,
                QColor colour) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(170), 1));
    painter.setBrush(colour);
    const double r = size / 2;
    switch (shape) {
    case QScatterSeries::MarkerShapeCircle:
        painter.drawEllipse(centre, r, r);
        break;
    case QScatterSeries::MarkerShapeRectangle:
        painter.drawRect(QRectF(centre - QPointF(r, r), QSizeF(size, size)));
        break;
    case QScatterSeries::MarkerShapeRotatedRectangle:
        // A square with a corner at the top draws the rotated rectangle. Its radius is 1.3 × r so
        // that it looks about as large as the circle.
        painter.drawPolygon(regular(centre, r * 1.3, 4, 0));
        break;
    case QScatterSeries::MarkerShapeTriangle:
        painter.drawPolygon(regular(centre, r * 1.2, 3, 0));
        break;
    case QScatterSeries::MarkerShapeStar:
        painter.drawPolygon(regular(centre, r * 1.3, 5, 0.45));
        break;
    case QScatterSeries::MarkerShapePentagon:
        painter.drawPolygon(regular(centre, r * 1.1, 5, 0));
        break;
    }
    painter.restore();
}

} // namespace bilan
