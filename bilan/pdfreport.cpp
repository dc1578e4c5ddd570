/*
 * Renders a one-page A4 PDF report into a memory buffer: a title, a scope line, an average chart
 * drawn through a short-lived graphics scene, and a totals table by clef and level beneath it.
 * pdfReport owns the QPdfWriter and the QPainter and stacks the parts from top to bottom, each
 * area's top taken from the bottom of the one above. drawTotals fills whatever rectangle is left
 * below the chart. The painter must begin on the writer before any drawing, and it must end before
 * the buffer's bytes are read.
 */
#include "pdfreport.h"

#include "charts.h"
#include "summary.h"
#include "tables.h"
#include "tallytext.h"

#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace bilan {

namespace {

// Every page coordinate below is in these units: at 96 dpi an A4 page less its 15 mm margins is
// about 680 by 1010.
constexpr int resolution = 96; // the page in screen pixels, so the chart's fonts keep their size

// Draws a bold header row, then one row per clef and level that has tallies, clefs first and
// levels within them, with a rule under each row; a row that would cross the area's bottom is left
// out.
void drawTotals(QPainter& painter, QRectF area, const TotalsTable& totals, const QLocale& locale) {
    const QStringList titles{QString::fromUtf8("Clé"),    QStringLiteral("Niveau"),
                             QStringLiteral("Exercices"), QStringLiteral("Justes"),
                             QStringLiteral("Fausses"),   QStringLiteral("% justes"),
                             QStringLiteral("Moyenne")};
    // One fraction of the area's width per title; they add up to 1.0 (0.24 + 0.18 + 5 × 0.116), so
    // the last column ends at the right edge.
    const std::array<double, 7> widths{0.24, 0.18, 0.116, 0.116, 0.116, 0.116, 0.116};
    // 1.4 line heights leave some air above and below the vertically centred text.
    const double rowHeight = painter.fontMetrics().height() * 1.4;
    double y = area.top();
    // drawRow moves the shared y down and sets the painter's font itself, so the bold header does
    // not leak into the data rows.
    const auto drawRow = [&](const QStringList& cells, bool bold) {
        QFont font = painter.font();
        font.setBold(bold);
        painter.setFont(font);
        double x = area.left();
        for (int c = 0; c < cells.size(); ++c) {
            const QRectF cell(x, y, area.width() * widths[c], rowHeight);
            // 4 units of padding on each side; the two name columns align left and the number
            // columns align right.
            painter.drawText(cell.adjusted(4, 0, -4, 0),
                             (c < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[c]);
            x += cell.width();
        }
        y += rowHeight;
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    };
    drawRow(titles, true);
    for (std::size_t cle = 0; cle < clefCount; ++cle) {
        for (std::size_t level = 0; level < levelCount; ++level) {
            const Totals& t = totals[cle][level];
            // Pairs never practised are skipped. Once one row does not fit, y stops growing, so
            // every later row fails the same test and the rest of the table is dropped.
            if (t.tallies == 0 || y + rowHeight > area.bottom()) {
                continue;
            }
            // An empty optional leaves its cell blank; a percentage shows one decimal and an
            // average two.
            const auto percent = t.percentRight();
            const auto average = t.average();
            drawRow({clefName(static_cast<int>(cle)), levelName(drill::niveaux[level].niveau),
                     QString::number(t.questions), QString::number(t.justes),
                     QString::number(t.fausses),
                     percent ? decimalText(*percent, locale, 1) : QString(),
                     average ? decimalText(*average, locale, 2) : QString()},
                    false);
        }
    }
}

} // namespace

// Returns nullopt when the painter cannot begin or end, or when the buffer holds no bytes
// afterwards.
std::optional<QByteArray> pdfReport(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                    const QLocale& locale) {
    // Drawn in memory: the bytes go to the file through the export's checked writer.
    QBuffer pdf;
    // The buffer is opened for writing before QPdfWriter is given it.
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(resolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setTitle(QString::fromUtf8("Bilan des résultats"));
    writer.setCreator(QStringLiteral("lecture-cles-bilan"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return std::nullopt;
    }
    // The painter's coordinates start at the margin, so this rectangle is the printable area that
    // everything else is placed in.
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));

    QFont title = painter.font();
    title.setPointSizeF(16);
    title.setBold(true);
    painter.setFont(title);
    // The title font's line height fixes where the scope line starts.
    const double titleHeight = painter.fontMetrics().height();
    painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight), Qt::AlignLeft,
                     QString::fromUtf8("Bilan des résultats"));
    QFont body = painter.font();
    body.setPointSizeF(9);
    body.setBold(false);
    painter.setFont(body);
    // The first arg fills %1 with the count of chosen tallies; the two-argument arg fills %2 with
    // the joined labels and %3 with today's date in the locale's short format.
    const QString scope = QString::fromUtf8("%1 lignes de résultats · %2 · édité le %3")
                              .arg(chosen.size())
                              .arg(snapshot.labels.join(QStringLiteral(", ")),
                                   locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    // Room for two lines, so a long list of labels can wrap once before the chart begins.
    const double scopeHeight = painter.fontMetrics().height() * 2;
    painter.drawText(QRectF(page.left(), page.top() + titleHeight, page.width(), scopeHeight),
                     Qt::AlignLeft | Qt::TextWordWrap, scope);

    // The chart takes 45% of the page height, about 454 of the 1010 units, and the table gets what
    // lies below it.
    const QRectF chartArea(page.left(), page.top() + titleHeight + scopeHeight, page.width(),
                           page.height() * 0.45);
    {
        // The scene lives only for this block, and its destruction takes the chart with it.
        QGraphicsScene scene;
        QChart* chart = averageChart(averageSeries(snapshot, chosen, maxChartPoints));
        scene.addItem(chart); // the scene deletes it
        // The chart is laid out at its final size in scene coordinates; render then maps the scene
        // rectangle onto chartArea on the page.
        chart->setGeometry(QRectF(QPointF(0, 0), chartArea.size()));
        scene.setSceneRect(chart->geometry());
        scene.render(&painter, chartArea, scene.sceneRect());
    }
    // A 12-unit gap between the chart and the table, taken off the table's height as well, so the
    // table still ends at the page bottom.
    drawTotals(painter,
               QRectF(page.left(), chartArea.bottom() + 12, page.width(),
                      page.bottom() - chartArea.bottom() - 12),
               totalsByClefAndLevel(snapshot, chosen), locale);
    // end() completes the PDF; an empty buffer is also reported as a failure.
    if (!painter.end() || pdf.data().isEmpty()) {
        return std::nullopt;
    }
    return pdf.data();
}

} // namespace bilan
