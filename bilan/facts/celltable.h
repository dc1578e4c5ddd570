// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace bilan {

// A cell as an export writes it, whatever shows it on screen.
struct TableCell {
    QString text; // as shown
    // As a spreadsheet holds it: a QDate, a whole number (int, qint64), a number shown with one
    // decimal (double) or a text; nothing for an empty cell.
    QVariant value;
    std::optional<std::uint32_t> shade; // its background as 0xRRGGBB
};

// A table computed once, that the window's model shows and the exports write.
struct CellTable {
    QStringList titles;
    std::vector<bool> leftAligned; // one per column
    std::vector<std::vector<TableCell>> rows;
};

} // namespace bilan
