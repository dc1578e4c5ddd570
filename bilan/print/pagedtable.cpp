// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagedtable.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <numeric>

namespace bilan {

namespace {

constexpr double padding = 4;
constexpr int cellFlags = Qt::AlignVCenter | Qt::TextWordWrap;

std::vector<QRectF> cellsOf(const QRectF& row, const PlainTable& table) {
    std::vector<QRectF> cells;
    double x = row.left();
    for (const double share : table.widths) {
        cells.emplace_back(x, row.top(), row.width() * share, row.height());
        x += cells.back().width();
    }
    return cells;
}

// A line's height and a half, or more where a cell's text wraps.
double heightOf(const QPainter& painter, double width, const PlainTable& table,
                const QStringList& texts) {
    const QFontMetricsF metrics(painter.font());
    double height = metrics.height();
    const std::vector<QRectF> cells = cellsOf(QRectF(0, 0, width, 0), table);
    for (qsizetype c = 0; c < texts.size(); ++c) {
        const QRectF room = cells.at(static_cast<std::size_t>(c)).adjusted(padding, 0, -padding, 0);
        height = std::max(
            height,
            metrics.boundingRect(QRectF(0, 0, room.width(), 1e6), cellFlags, texts[c]).height());
    }
    return height + metrics.height() * 0.4;
}

void drawRow(QPainter& painter, const QRectF& row, const PlainTable& table,
             const QStringList& texts, const std::vector<QColor>& shades) {
    const std::vector<QRectF> cells = cellsOf(row, table);
    for (qsizetype c = 0; c < texts.size(); ++c) {
        const auto column = static_cast<std::size_t>(c);
        if (column < shades.size() && shades[column].isValid()) {
            painter.fillRect(cells.at(column), shades[column]);
        }
        const bool left =
            column < table.leftAligned.size() ? table.leftAligned[column] : column == 0;
        const Qt::Alignment side = left ? Qt::AlignLeft : Qt::AlignRight;
        painter.drawText(cells.at(column).adjusted(padding, 0, -padding, 0), side | cellFlags,
                         texts[c]);
    }
    painter.drawLine(row.bottomLeft(), row.bottomRight());
}

// The widest word of `text`.
double widestWord(const QFontMetricsF& metrics, const QString& text) {
    double widest = 0;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return widest;
}

// The width of `text` cut at one of its spaces into two lines as even as can be.
double twoLinesWidth(const QFontMetricsF& metrics, const QString& text) {
    double narrowest = metrics.horizontalAdvance(text);
    for (qsizetype space = text.indexOf(u' '); space >= 0; space = text.indexOf(u' ', space + 1)) {
        narrowest = std::min(narrowest, std::max(metrics.horizontalAdvance(text.left(space)),
                                                 metrics.horizontalAdvance(text.mid(space + 1))));
    }
    return narrowest;
}

// The widths the texts need with these fonts: each column its longest cell, or its title's
// longest word in bold, since titles wrap and cells had better not. With `wrapCells`, the cells
// after the first column may take two lines.
std::vector<double> neededWidths(const QFontMetricsF& plain, const QFontMetricsF& bold,
                                 const PlainTable& table, bool wrapCells = false) {
    std::vector<double> needed;
    for (qsizetype c = 0; c < table.titles.size(); ++c) {
        double widest = widestWord(bold, table.titles[c]);
        for (const QStringList& row : table.rows) {
            widest = std::max(widest, wrapCells && c > 0 ? twoLinesWidth(plain, row.value(c))
                                                         : plain.horizontalAdvance(row.value(c)));
        }
        needed.push_back(widest + 2 * padding + 1);
    }
    return needed;
}

// Widths as shares of `width` for `table`, whose font becomes smaller, down to a limit, where
// its texts would not fit at the size given.
std::vector<double> fitTable(QFont& plain, QFont& bold, const QPaintDevice* device, double width,
                             const PlainTable& table) {
    constexpr double smallest = 0.6; // of the size given, still legible on paper
    const double given = plain.pointSizeF();
    std::vector<double> needed =
        neededWidths(QFontMetricsF(plain, device), QFontMetricsF(bold, device), table);
    double total = std::accumulate(needed.begin(), needed.end(), 0.0);
    // Text does not shrink quite in proportion to its size: a few tries, each a little smaller.
    for (int tries = 0; total > width && tries < 4; ++tries) {
        const double scale = std::max(smallest, width / total * 0.98);
        for (QFont* font : {&plain, &bold}) {
            font->setPointSizeF(std::max(font->pointSizeF() * scale, given * smallest));
        }
        needed = neededWidths(QFontMetricsF(plain, device), QFontMetricsF(bold, device), table);
        total = std::accumulate(needed.begin(), needed.end(), 0.0);
    }
    // Still too wide: the cells of a many-columned table wrap, but for the first, which names
    // its row and had better read whole.
    if (total > width) {
        needed =
            neededWidths(QFontMetricsF(plain, device), QFontMetricsF(bold, device), table, true);
        total = std::accumulate(needed.begin(), needed.end(), 0.0);
    }
    for (double& share : needed) {
        share /= total;
    }
    return needed;
}

} // namespace

PlainTable plainTableOf(const CellTable& cells) {
    // A column empty in every row says nothing on paper and takes room from the others.
    std::vector<std::size_t> columns;
    for (std::size_t c = 0; c < static_cast<std::size_t>(cells.titles.size()); ++c) {
        if (std::any_of(cells.rows.begin(), cells.rows.end(), [c](const auto& row) {
                return c < row.size() && !row[c].text.isEmpty();
            })) {
            columns.push_back(c);
        }
    }
    PlainTable table;
    for (const std::size_t c : columns) {
        table.titles << cells.titles[static_cast<qsizetype>(c)];
        table.leftAligned.push_back(c < cells.leftAligned.size() ? cells.leftAligned[c]
                                                                 : c == columns.front());
    }
    for (const std::vector<TableCell>& row : cells.rows) {
        QStringList texts;
        std::vector<QColor> shades;
        for (const std::size_t c : columns) {
            const TableCell cell = c < row.size() ? row[c] : TableCell{};
            texts << cell.text;
            shades.push_back(cell.shade ? QColor(QRgb(*cell.shade)) : QColor());
        }
        table.rows.push_back(texts);
        table.shades.push_back(std::move(shades));
    }
    return table;
}

double drawPagedTable(QPainter& painter, QPagedPaintDevice& device, const QRectF& page, double top,
                      const PlainTable& given) {
    const QFont callers = painter.font();
    QFont plain = callers;
    QFont bold = plain;
    bold.setBold(true);
    PlainTable table = given;
    if (table.widths.empty()) {
        table.widths = fitTable(plain, bold, painter.device(), page.width(), table);
    }
    painter.setFont(plain);
    painter.setFont(bold);
    const double titlesHeight = heightOf(painter, page.width(), table, table.titles);
    painter.setFont(plain);
    double y = top;
    const auto drawTitles = [&] {
        painter.setFont(bold);
        drawRow(painter, QRectF(page.left(), y, page.width(), titlesHeight), table, table.titles,
                {});
        painter.setFont(plain);
        y += titlesHeight;
    };
    bool titled = false; // on this page
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const double height = heightOf(painter, page.width(), table, table.rows[r]);
        // With the title row when it starts a page, so that it never stands alone at a foot.
        const double needed = height + (titled ? 0 : titlesHeight);
        if (y + needed > page.bottom() && y > page.top()) {
            device.newPage();
            y = page.top();
            titled = false;
        }
        if (!titled) {
            drawTitles();
            titled = true;
        }
        drawRow(painter, QRectF(page.left(), y, page.width(), height), table, table.rows[r],
                r < table.shades.size() ? table.shades[r] : std::vector<QColor>{});
        y += height;
    }
    if (!titled) {
        drawTitles();
    }
    painter.setFont(callers);
    return y;
}

} // namespace bilan
