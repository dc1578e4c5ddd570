// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celltable.h"
#include "snapshot.h"

#include <QByteArray>
#include <QLocale>
#include <QStringList>

#include <vector>

namespace bilan {

// The chosen tallies as CSV for a spreadsheet: UTF-8 with a byte-order mark, ';' between
// fields where the locale writes decimal commas (',' elsewhere), CR LF line ends. Any field
// holding a comma, a semicolon or a tab is quoted; the date is ISO (2024-12-14) with the time
// in a column of its own.
QByteArray csvBytes(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                    const QLocale& locale);

// A table, the class overview, as CSV in the same form: dates ISO, whole numbers as digits,
// other numbers with one decimal in the locale's form, texts as shown.
QByteArray cellTableCsv(const CellTable& table, const QLocale& locale);

} // namespace bilan
