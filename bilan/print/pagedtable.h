// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celltable.h"

#include <QColor>
#include <QRectF>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace bilan {

// A table as printed: text cells, and a background colour where a cell has one.
struct PlainTable {
    QStringList titles;
    std::vector<double> widths;    // each column's share of the width; they add up to 1
    std::vector<bool> leftAligned; // per column, text; where missing, only the first column is
    std::vector<QStringList> rows;
    std::vector<std::vector<QColor>> shades; // by row and column; empty or invalid: none
};

// The texts, shades and alignments of `cells`; columns empty in every row left out, their widths
// left to the texts.
PlainTable plainTableOf(const CellTable& cells);

// Draws `table` within `page` from `top` down, going on to a new page of `device` with the title
// row repeated wherever the next row does not fit: no row is cut or left out. Returns the
// bottom of the table on the page where it ends.
double drawPagedTable(QPainter& painter, QPagedPaintDevice& device, const QRectF& page, double top,
                      const PlainTable& table);

} // namespace bilan
