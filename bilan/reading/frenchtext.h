// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace bilan {

// Numbers, dates and the program's small words as a French teacher writes them, the same
// whatever the computer's language or the C library's locale.

// Before « : », « % » and a unit: keeps them on the line of what they follow.
inline constexpr char16_t nonBreakingSpace = u'\u00a0';
// Before « ; ! ? », inside « », between groups of thousands.
inline constexpr char16_t narrowSpace = u'\u202f';

QString numberText(qint64 number); // "10 685"
// Rounded to `decimals` (half away from zero), with a decimal comma: "8,57", "11,50".
QString decimalNumberText(double number, int decimals);
QString percentText(double percent, int decimals = 0); // "62 %", "62,5 %"
// "1 séance", "12 séances", "10 685 exercices"
QString countText(qint64 count, const char* singular, const char* plural);
QString quotedText(const QString& text); // "« Facile »"
// "Clé : " with its non-breaking space; `label` without its colon.
QString labelText(const QString& label);

QString dayText(QDate date, bool withYear);   // "1er septembre 2025", "12 mars"
QString monthText(QDate date, bool withYear); // "septembre 2025"
// "le 5 septembre 2025", "du 12 au 13 mars 2026", "du 28 février au 3 mars 2026",
// "du 30 décembre 2025 au 2 janvier 2026": what both ends share is said once.
QString periodText(QDate from, QDate to);

} // namespace bilan
