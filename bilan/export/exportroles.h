// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace bilan {

// What a table model tells the exports beyond the texts it shows.

// A cell's value as a spreadsheet holds it: a QDate, a whole number, a number (shown with one
// decimal) or a text; nothing for an empty cell.
constexpr int SpreadsheetValueRole = Qt::UserRole + 1;
// A cell's background as 0xRRGGBB, for the spreadsheet and the printed table; nothing for none.
constexpr int ShadeRole = Qt::UserRole + 2;

} // namespace bilan
