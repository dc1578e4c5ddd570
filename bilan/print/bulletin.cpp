// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bulletin.h"

#include "calendarpicture.h"
#include "charts.h"
#include "pagedtable.h"
#include "pdfpage.h"
#include "progress.h"
#include "reporttext.h"
#include "tables.h"
#include "tallytext.h"
#include "weeks.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLegend>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QValueAxis>

#include <algorithm>
#include <numeric>

namespace bilan {

namespace {

constexpr double frameHeight = 170; // the teacher's handwriting needs room
constexpr QRgb quiet = 0x606060;    // the page's small print

// The names of the levels this clef was practised at, in the order of levelIndices and separated
// by commas; each index must be valid for drill::niveaux.
QString levelList(const ClefProgress& clef) {
    QStringList names;
    for (const int level : clef.levelIndices) {
        names << levelName(drill::niveaux[static_cast<std::size_t>(level)].niveau);
    }
    return names.join(QStringLiteral(", "));
}

// Marks the level column, whose rule the note under the table gives.
constexpr char footnoteMark[] = "*";

// The columns are the clef, the levels worked, the level reached (marked for the footnote), the
// exercise count and the percentage right; their widths add up to 1.0. There is one row per clef,
// in progress order, and the percentage cell stays blank when there is none.
PlainTable clefTable(const PupilProgress& progress, const std::vector<Tally>& tallies) {
    PlainTable table{{QString::fromUtf8("Clé"), QStringLiteral("Niveaux travaillés"),
                      QStringLiteral("Niveau atteint") + QString::fromUtf8(footnoteMark),
                      QStringLiteral("Exercices"), QStringLiteral("Notes justes")},
                     {0.19, 0.31, 0.24, 0.12, 0.14},
                     {true, true, true},
                     {},
                     {}};
    for (const ClefProgress& clef : progress.clefs) {
        const auto percent = clef.totals.percentRight();
        table.rows.push_back(
            {clefName(clef.cle), levelList(clef), levelText(levelStanding(tallies, clef.cle)),
             numberText(clef.totals.questions), percent ? percentText(*percent) : QString()});
    }
    return table;
}

// One entry for each level practised in at least one clef, in drill::niveaux order, so the legend
// shows only the shapes the charts use; the dashed trend entry always comes last.
std::vector<LegendEntry> levelLegend(const PupilProgress& progress) {
    std::vector<LegendEntry> entries;
    for (std::size_t level = 0; level < drill::niveaux.size(); ++level) {
        const int index = static_cast<int>(level);
        const bool practised =
            std::any_of(progress.clefs.begin(), progress.clefs.end(), [&](const ClefProgress& c) {
                return std::find(c.levelIndices.begin(), c.levelIndices.end(), index) !=
                       c.levelIndices.end();
            });
        if (practised) {
            entries.push_back({QStringLiteral("Niveau ") + levelName(drill::niveaux[level].niveau),
                               levelColour(index), levelShape(index)});
        }
    }
    entries.push_back({QStringLiteral("Tendance"), trendColour(), std::nullopt, Qt::DashLine});
    return entries;
}

// A vertical axis title longer than its side would be shortened: it keeps only its unit, the
// text above the charts saying what they measure. Measured with the fonts at hand, which differ
// from one machine to the next.
void fitVerticalTitles(QChart* chart, QSizeF size) {
    // The chart must be laid out at its final size before plotArea reports the height the vertical
    // axis really gets.
    chart->setGeometry(QRectF(QPointF(0, 0), size));
    chart->layout()->activate();
    const double side = chart->plotArea().height();
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
        // Qt keeps some of the side for padding: a line's height at each end is ample.
        const QFontMetricsF metrics(axis->titleFont());
        // For example, with a plot side of 150 and a line height of 12, any title wider than 126
        // is cut down to its unit.
        if (metrics.horizontalAdvance(axis->titleText()) > side - 2 * metrics.height()) {
            axis->setTitleText(QStringLiteral("%"));
        }
    }
    // Laid out again, or the old title stays as it was shortened.
    chart->layout()->invalidate();
    chart->layout()->activate();
}

// Smaller labels, and fewer of them in a small chart, so that none is shortened.
void fitLabels(QChart* chart, QSizeF size) {
    // Below these sizes, in page units, the matching axis shows only three ticks.
    constexpr double roomyWidth = 320;
    constexpr double roomyHeight = 200;
    for (QAbstractAxis* axis : chart->axes()) {
        QFont labels = axis->labelsFont();
        labels.setPointSizeF(7.5);
        axis->setLabelsFont(labels);
        QFont title = axis->titleFont();
        title.setPointSizeF(8);
        axis->setTitleFont(title);
        if (auto* time = qobject_cast<QDateTimeAxis*>(axis); time && size.width() < roomyWidth) {
            time->setTickCount(3);
        }
        if (auto* value = qobject_cast<QValueAxis*>(axis); value && size.height() < roomyHeight) {
            value->setTickCount(3);
        }
    }
    // Titles are fitted last because the measurement uses the smaller title font just set.
    fitVerticalTitles(chart, size);
}

// One chart per clef, in rows of up to four: a third row would leave each too short.
void drawCharts(QPainter& painter, const QRectF& area, const PupilProgress& progress, QDate from,
                QDate to) {
    // Columns follow the clef count: 1 clef gives 1 column, 2 to 4 give 2, 5 or 6 give 3, and more
    // give 4. Rows round up, so 5 clefs give 3 columns and 2 rows.
    const int count = static_cast<int>(progress.clefs.size());
    const int columns = count <= 1 ? 1 : (count <= 4 ? 2 : (count <= 6 ? 3 : 4));
    const int rows = (count + columns - 1) / columns;
    const QSizeF cell(area.width() / columns, area.height() / rows);
    for (int i = 0; i < count; ++i) {
        QChart* chart = progressChart(progress.clefs[static_cast<std::size_t>(i)], from, to);
        chart->legend()->hide(); // one legend below serves every chart
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(2, 2, 2, 2));
        QFont font = chart->titleFont();
        font.setBold(true);
        font.setPointSizeF(10);
        chart->setTitleFont(font);
        // Fitting needs the cell size and the final fonts, so it comes after the styling and
        // before drawing.
        fitLabels(chart, cell);
        // Charts fill the grid row by row: with 3 columns, chart 4 lands in the second column of
        // the second row.
        const QPointF corner(area.left() + cell.width() * (i % columns),
                             area.top() + cell.height() * (i / columns));
        drawChart(painter, chart, QRectF(corner, cell));
    }
}

// Text wrapped to the width of `page` from `top`; returns its bottom.
double drawParagraph(QPainter& painter, const QRectF& page, double top, const QString& text,
                     double pointSize, bool bold, QColor colour = Qt::black) {
    QFont font = painter.font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    const QRectF area(page.left(), top, page.width(), page.bottom() - top);
    // boundingRect with the same flags gives the space the wrapped text takes, so the caller can
    // continue just below it; the painter's font and pen are restored afterwards.
    const QRectF used = painter.boundingRect(area, Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.drawText(area, Qt::AlignLeft | Qt::TextWordWrap, text);
    painter.restore();
    return used.bottom();
}

void drawFrame(QPainter& painter, const QRectF& frame) {
    painter.save();
    painter.setPen(QPen(QColor(quiet), 1.2));
    painter.drawRect(frame);
    painter.restore();
    // The heading sits 8 units inside the frame, and the rest of the frame is left blank.
    drawParagraph(painter, frame.adjusted(10, 8, -10, -8), frame.top() + 8,
                  QString::fromUtf8("Appréciation du professeur"), 10, true);
}

// The mark for the school report and the weeks the class's aim was met, as sentences.
QString aimsParagraph(const BulletinInput& input, QDate from, QDate to) {
    // The mark uses the totals over all of the pupil's tallies, kept in 64-bit counters.
    std::int64_t justes = 0;
    std::int64_t fausses = 0;
    for (const Tally& tally : input.tallies) {
        justes += tally.justes;
        fausses += tally.fausses;
    }
    QStringList sentences;
    // An empty mark sentence is simply left out.
    if (const QString mark = markSentence(schoolMark(justes, fausses, input.aims.seuils));
        !mark.isEmpty()) {
        sentences << mark;
    }
    // The weekly-aim sentence appears only when the class has set an aim.
    if (input.aims.objectif.set()) {
        // The indices 0 to n−1 let every tally count toward the weeks the aim was met.
        std::vector<int> every(input.tallies.size());
        std::iota(every.begin(), every.end(), 0);
        // The weeks of the period the bulletin states, none after the day it is printed.
        const DateRange span{from, lastWeekDay({from, to}, input.printed)};
        sentences << goalSentence(
            input.aims.objectif,
            goalWeeks(input.tallies, every, input.aims.objectif, span, input.printed));
    }
    return sentences.join(u' ');
}

// Lays out one bulletin from top to bottom, with y tracking the bottom of what has been drawn. The
// appreciation frame is anchored to the page bottom, and the charts get whatever height is left
// between the table and the legend above that frame.
void drawBulletin(QPainter& painter, QPagedPaintDevice& device, const BulletinInput& input) {
    const QRectF page(QPointF(0, 0), QSizeF(device.width(), device.height()));
    const PupilProgress progress = pupilProgress(input.tallies);
    // A null end of the period falls back to the pupil's first or last session.
    const QDate from = input.from.isNull() ? progress.first : input.from;
    const QDate to = input.to.isNull() ? progress.last : input.to;

    double y = drawParagraph(painter, page, page.top(),
                             QString::fromUtf8("Lecture de clés · bulletin · édité le %1")
                                 .arg(dayText(input.printed, true)),
                             8, false, QColor(quiet));
    y = drawParagraph(painter, page, y + 4, input.pupil, 20, true);
    const BulletinWords words = bulletinWords(input);
    y = drawParagraph(painter, page, y + 2, words.about, 11, false);
    y += 8;
    painter.setPen(QPen(QColor(quiet), 1));
    painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    painter.setPen(Qt::black);

    y = drawParagraph(painter, page, y + 10, words.summary, 11, false);
    if (!words.aims.isEmpty()) {
        y = drawParagraph(painter, page, y + 6, words.aims, 11, false);
    }
    // The calendar stops at the printing day when the period runs past it; with no weeks, neither
    // the calendar nor its caption is drawn.
    if (const PracticeCalendar calendar = practiceCalendar(
            input.tallies, from, to.isValid() && to > input.printed ? input.printed : to);
        calendar.weeks() > 0) {
        // Small, and its caption beside it, so that the charts keep their room.
        constexpr double cell = 6;
        // The width grows by 6 units per week plus 30 for the day labels, capped at 70% of the
        // page: 20 weeks give 150 units.
        const double width = std::min(page.width() * 0.7, 30 + calendar.weeks() * cell);
        const double top = y + 10;
        // The page height is only an upper bound for the calendar; drawPracticeCalendar returns
        // its real bottom.
        y = drawPracticeCalendar(painter, QRectF(page.left(), top, width, page.height()), calendar,
                                 cell);
        // The caption is placed 12 units to the right of the calendar and 8 below its top; y keeps
        // following the calendar.
        drawParagraph(
            painter,
            QRectF(page.left() + width + 12, top, page.width() - width - 12, page.bottom() - top),
            top + 8,
            QStringLiteral("Jours de travail\u00a0: une case par jour de la période, "
                           "d'autant plus foncée que l'élève a nommé de notes ce "
                           "jour-là."),
            8, false, QColor(quiet));
    }

    // The frame's 170 units at the page bottom are reserved first, so the charts and the legend
    // are fitted above it.
    const QRectF frame(page.left(), page.bottom() - frameHeight, page.width(), frameHeight);
    // Without any clef, the table, the charts and the legend are all left out and only the frame
    // follows.
    if (!progress.clefs.empty()) {
        QFont tableFont = painter.font();
        tableFont.setPointSizeF(9.5);
        painter.setFont(tableFont);
        // drawPagedTable is given the device as well as the painter, and it returns the y below
        // the table.
        y = drawPagedTable(painter, device, page, y + 12, words.clefs);
        y = drawParagraph(painter, page, y + 4, words.levelRule, 8, false, QColor(quiet));
        y = drawParagraph(painter, page, y + 16, QString::fromUtf8("Progrès par clé"), 11, true);
        y = drawParagraph(
            painter, page, y + 2,
            QString::fromUtf8("Chaque point est une séance\u00a0: la part des notes nommées "
                              "justes ce jour-là. Sa forme et sa teinte disent le "
                              "niveau de l'exercice."),
            9, false, QColor(quiet));
        QFont legendFont = painter.font();
        legendFont.setPointSizeF(9);
        painter.setFont(legendFont);
        const std::vector<LegendEntry> legend = levelLegend(progress);
        // The legend is placed upward from the frame with 16 units clear; the charts get the
        // height from y + 6 down to 6 units above the legend.
        const double legendTop = frame.top() - 16 - legendHeight(painter, page.width(), legend);
        drawCharts(painter, QRectF(page.left(), y + 6, page.width(), legendTop - y - 12), progress,
                   from, to);
        drawLegend(painter, QRectF(page.left() + 8, legendTop, page.width() - 16, frame.top()),
                   legend);
    }
    drawFrame(painter, frame);
}

} // namespace

// Computes the progress and the period ends the same way drawBulletin does, so the words and the
// pictures cover the same period.
BulletinWords bulletinWords(const BulletinInput& input) {
    const PupilProgress progress = pupilProgress(input.tallies);
    const QDate from = input.from.isNull() ? progress.first : input.from;
    const QDate to = input.to.isNull() ? progress.last : input.to;
    BulletinWords words;
    QStringList about;
    if (!input.className.isEmpty()) {
        about << labelText(QStringLiteral("Classe")) + input.className;
    }
    // The period is stated only when both of its ends are valid dates.
    if (from.isValid() && to.isValid()) {
        about << labelText(QString::fromUtf8("Période")) + periodText(from, to);
    }
    words.about = about.join(QStringLiteral("  ·  "));
    QStringList summary{activitySentence(input.pupil, progress)};
    if (const QString months = monthsSentence(progress); !months.isEmpty()) {
        summary << months;
    }
    words.summary = summary.join(u' ');
    words.aims = aimsParagraph(input, from, to);
    words.clefs = clefTable(progress, input.tallies);
    words.levelRule = QString::fromUtf8(footnoteMark) + u' ' + levelRuleSentence();
    return words;
}

QString bulletinTitle(const QString& pupil) {
    return QString::fromUtf8("Bulletin – %1").arg(pupil);
}

// One painter serves every page, with newPage before each bulletin but the first. Empty input or a
// device that will not begin gives false; otherwise the result is whether the painter ended
// properly.
bool drawBulletins(QPagedPaintDevice& device, const std::vector<BulletinInput>& inputs) {
    QPainter painter;
    if (inputs.empty() || !painter.begin(&device)) {
        return false;
    }
    const QFont plain = painter.font();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (i > 0) {
            device.newPage();
        }
        painter.setFont(plain); // each page starts as the first did
        drawBulletin(painter, device, inputs[i]);
    }
    return painter.end();
}

bool writeBulletin(QIODevice& device, const BulletinInput& input) {
    // preparePdf sets up the writer before drawBulletins begins painting on it.
    QPdfWriter writer(&device);
    preparePdf(writer, bulletinTitle(input.pupil));
    return drawBulletins(writer, {input});
}

} // namespace bilan
