#pragma once

#include "tally.h"

#include <QByteArray>
#include <QLocale>
#include <QStringList>

#include <vector>

namespace bilan {

// The chosen tallies as CSV for a spreadsheet: UTF-8 with a byte-order mark, ';' between
// fields where the locale writes decimal commas (',' elsewhere), CR LF line ends. Any field
// holding a comma, a semicolon or a tab is quoted; the date is ISO (2024-12-14) with the time
// in a column of its own.
QByteArray csvBytes(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                    const QStringList& sourceLabels, const QLocale& locale);

} // namespace bilan
