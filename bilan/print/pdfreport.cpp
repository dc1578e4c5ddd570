// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdfreport.h"

#include "charts.h"
#include "pdfpage.h"
#include "progresschart.h"
#include "reporttext.h"
#include "summary.h"
#include "tables.h"
#include "tallytext.h"

#include <QBuffer>
#include <QChart>
#include <QLegend>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace bilan {

namespace {

// The width shares add up to 1: 0.24 + 0.18 + 5 × 0.116. Only the first two columns are
// left-aligned. A clef and level with no tallies gets no row, and a missing percentage or average
// is left blank.
PlainTable totalsTable(const TotalsTable& totals) {
    PlainTable table{{QString::fromUtf8("Clé"), QStringLiteral("Niveau"),
                      QStringLiteral("Exercices"), QStringLiteral("Justes"),
                      QStringLiteral("Fausses"), QStringLiteral("% justes"),
                      QStringLiteral("Moyenne")},
                     {0.24, 0.18, 0.116, 0.116, 0.116, 0.116, 0.116},
                     {true, true},
                     {},
                     {}};
    for (std::size_t cle = 0; cle < drill::cles.size(); ++cle) {
        for (std::size_t level = 0; level < drill::niveaux.size(); ++level) {
            const Totals& t = totals[cle][level];
            if (t.tallies == 0) {
                continue;
            }
            const auto percent = t.percentRight();
            const auto average = t.average();
            table.rows.push_back({clefName(static_cast<int>(cle)),
                                  levelName(drill::niveaux[level].niveau), numberText(t.questions),
                                  numberText(t.justes), numberText(t.fausses),
                                  percent ? decimalNumberText(*percent, 1) : QString(),
                                  average ? decimalNumberText(*average, 2) : QString()});
        }
    }
    return table;
}

// The clefs drawn in the average chart, named in full.
// The progress of the one pupil the chosen lines belong to, else the class's mean per day:
// never a line from one pupil to the next.
ProgressPicture reportPicture(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                              QDate from, QDate to) {
    // Maps each tally's source to its pupil.
    const std::vector<int> pupilOfSource = snapshot.pupilOfEachSource();
    PupilDays days;
    days.add(snapshot, chosen, pupilOfSource);
    // Collects the distinct pupils of the chosen tallies by sorting and removing duplicates.
    // Exactly one pupil is passed on alone; any other count passes an empty list, which draws the
    // class mean per day.
    std::vector<int> present;
    for (const TallyRef ref : chosen) {
        present.push_back(pupilOfSource[ref.source]);
    }
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    return progressPicture(days, snapshot.pupils,
                           present.size() == 1 ? present : std::vector<int>{}, from, to);
}

// A section's heading, on a new page unless a few lines of the section fit below it.
double drawHeading(QPainter& painter, QPagedPaintDevice& device, const QRectF& page, double top,
                   const QString& text) {
    // The heading is bold at 1.2 × the body size. It needs room for itself plus three more lines
    // of its height: with height h, if top + 4h passes the page's bottom, it goes to a new page.
    // The caller's font is restored before returning.
    QFont font = painter.font();
    const QFont plain = font;
    font.setBold(true);
    font.setPointSizeF(plain.pointSizeF() * 1.2);
    painter.setFont(font);
    const double height = painter.fontMetrics().height() * 1.4;
    if (top + height * 4 > page.bottom()) {
        device.newPage();
        top = page.top();
    }
    painter.drawText(QRectF(page.left(), top, page.width(), height), Qt::AlignLeft | Qt::AlignTop,
                     text);
    painter.setFont(plain);
    return top + height;
}

} // namespace

// With an empty class name the title stands alone. Otherwise the class name follows an en dash.
QString reportTitle(const QString& className) {
    const QString title = QString::fromUtf8("Bilan des résultats");
    return className.isEmpty() ? title : QString::fromUtf8("%1 – %2").arg(title, className);
}

// Draws top to bottom, each step returning the new y: title, scope line, class table, progress
// chart and legend, then the totals table. Returns false if painting cannot begin, otherwise the
// result of ending the painter.
bool drawReport(QPagedPaintDevice& device, const Snapshot& snapshot,
                const std::vector<TallyRef>& chosen, const ClassReport& report) {
    const QString title = reportTitle(report.className);
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));

    QFont titleFont = painter.font();
    titleFont.setPointSizeF(16);
    titleFont.setBold(true);
    painter.setFont(titleFont);
    double y = page.top();
    const double titleHeight = painter.fontMetrics().height() * 1.2;
    painter.drawText(QRectF(page.left(), y, page.width(), titleHeight), Qt::AlignLeft, title);
    y += titleHeight;

    QFont body = painter.font();
    body.setPointSizeF(9);
    body.setBold(false);
    painter.setFont(body);
    // With no chosen tallies minmax_element returns end iterators, which is why both dates check
    // `chosen.empty()` before dereferencing them.
    const auto [first, last] =
        std::minmax_element(chosen.begin(), chosen.end(), [&](TallyRef a, TallyRef b) {
            return snapshot[a].jour < snapshot[b].jour;
        });
    const QDate firstDay = chosen.empty() ? QDate() : snapshot[*first].date();
    const QDate lastDay = chosen.empty() ? QDate() : snapshot[*last].date();
    qint64 exercises = 0; // as the drill counts them, like the totals below
    for (const TallyRef ref : chosen) {
        exercises += snapshot[ref].questions;
    }
    const QString scope =
        QStringList{report.subject, filterText(report.filter, firstDay, lastDay),
                    countText(exercises, "exercice", "exercices"),
                    QString::fromUtf8("édité le %1").arg(dayText(report.printed, true))}
            .join(QStringLiteral(" · "));
    // Measures the wrapped scope text first, so that what follows starts 12 units below its last
    // line however many lines it takes.
    const QRectF scopeArea =
        painter.boundingRect(QRectF(page.left(), y, page.width(), page.height()),
                             Qt::AlignLeft | Qt::TextWordWrap, scope);
    painter.drawText(scopeArea, Qt::AlignLeft | Qt::TextWordWrap, scope);
    y = scopeArea.bottom() + 12;

    // A pupil alone has no class to be set against.
    if (report.overview != nullptr && report.overview->rows.size() > 1) {
        y = drawHeading(painter, device, page, y, QStringLiteral("Vue de la classe"));
        y = drawPagedTable(painter, device, page, y, plainTableOf(*report.overview)) + 18;
    }

    const ProgressPicture picture = reportPicture(snapshot, chosen, firstDay, lastDay);
    const std::vector<LegendEntry> legend = progressLegend(picture);
    // The chart takes what is left of a page down to a quarter of it, else a new page.
    const double legendRoom = legendHeight(painter, page.width(), legend) + 12;
    // Example: page height 1000, y = 700 and legendRoom 50 leave 250, exactly a quarter, so the
    // chart stays on this page at 250. With y = 710 only 240 is left, so a new page starts and the
    // chart takes 400.
    double chartHeight = std::min(page.height() * 0.4, page.bottom() - y - legendRoom);
    if (chartHeight < page.height() * 0.25) {
        device.newPage();
        y = page.top();
        chartHeight = page.height() * 0.4;
    }
    // drawChart deletes this chart once it has been rendered.
    QChart* chart = progressionChart(picture);
    chart->legend()->hide(); // it would shorten the names; the one below wraps instead
    drawChart(painter, chart, QRectF(page.left(), y, page.width(), chartHeight));
    y += chartHeight;
    // The legend is drawn inset 12 on each side, and the height it actually drew plus a 12 gap
    // moves y down.
    y += drawLegend(painter, QRectF(page.left() + 12, y, page.width() - 24, page.bottom() - y),
                    legend) +
         12;

    y = drawHeading(painter, device, page, y, QString::fromUtf8("Totaux par clé et niveau"));
    drawPagedTable(painter, device, page, y, totalsTable(totalsByClefAndLevel(snapshot, chosen)));
    // The PDF is completed when the painter ends, so its result is the report's success.
    return painter.end();
}

std::optional<QByteArray> pdfReport(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                    const ClassReport& report) {
    // Drawn in memory: the bytes go to the file through the export's checked writer.
    QBuffer pdf;
    // The writer puts its output into this buffer. Empty data after drawing is treated as a
    // failure, just like a report that could not be drawn.
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    preparePdf(writer, reportTitle(report.className));
    if (!drawReport(writer, snapshot, chosen, report) || pdf.data().isEmpty()) {
        return std::nullopt;
    }
    return pdf.data();
}

} // namespace bilan
