// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frenchtext.h"

#include <cmath>

namespace bilan {

namespace {

// "10685" as "10 685"; `digits` holds digits only.
QString groupedDigits(const QString& digits) {
    QString grouped;
    // A space goes before each digit whose count of digits left, itself included, is a multiple of
    // three. For "10685" (size 5) only i = 2 qualifies, giving "10 685". Fewer than four digits
    // get no space.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += QChar(narrowSpace);
        }
        grouped += digits[i];
    }
    return grouped;
}

const char* const monthNames[] = {"janvier",   "février", "mars",     "avril",
                                  "mai",       "juin",    "juillet",  "août",
                                  "septembre", "octobre", "novembre", "décembre"};

} // namespace

QString numberText(qint64 number) {
    const QString digits = QString::number(number);
    // The minus sign is taken off before grouping so it is not counted as a digit, then put back
    // in front.
    return number < 0 ? u'-' + groupedDigits(digits.mid(1)) : groupedDigits(digits);
}

QString decimalNumberText(double number, int decimals) {
    // Rounding works on the scaled value: 62.25 with one decimal becomes 622.5, which rounds to
    // 623, giving "62,3". The absolute value is formatted so the sign stays out of the grouped
    // whole part.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(number * scale) / scale;
    // Fixed digits from the number itself: no locale is asked, the C library's included.
    QString text = QString::number(std::abs(rounded), 'f', decimals);
    const qsizetype point = text.indexOf(u'.');
    // With zero decimals there is no point. "1234.50" splits into "1 234" and ",50".
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : u',' + text.mid(point + 1);
    const bool negative = rounded < 0; // -0 rounded from a small fall reads "0"
    return (negative ? QStringLiteral("-") : QString()) + groupedDigits(whole) + fraction;
}

QString percentText(double percent, int decimals) {
    return decimalNumberText(percent, decimals) + QChar(nonBreakingSpace) + u'%';
}

QString countText(qint64 count, const char* singular, const char* plural) {
    return numberText(count) + u' ' + QString::fromUtf8(count == 1 ? singular : plural);
}

QString quotedText(const QString& text) {
    return u'«' + QChar(narrowSpace) + text + QChar(narrowSpace) + u'»';
}

QString labelText(const QString& label) {
    return label + QChar(nonBreakingSpace) + QStringLiteral(": ");
}

QString dayText(QDate date, bool withYear) {
    // The first of the month reads "1er"; any other day reads as its plain number.
    const QString day = date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
    return day + u' ' + monthText(date, withYear);
}

QString monthText(QDate date, bool withYear) {
    const QString month = QString::fromUtf8(monthNames[date.month() - 1]);
    return withYear ? month + u' ' + QString::number(date.year()) : month;
}

QString periodText(QDate from, QDate to) {
    if (from == to) {
        return QStringLiteral("le ") + dayText(from, true);
    }
    const bool sameYear = from.year() == to.year();
    // Within one month only the start's day is kept, the text before its first space ("12" of "12
    // mars"). Within one year the start drops its year. Across years both ends carry theirs.
    const QString start = sameYear && from.month() == to.month()
                              ? dayText(from, false).section(u' ', 0, 0)
                              : dayText(from, !sameYear);
    return QStringLiteral("du %1 au %2").arg(start, dayText(to, true));
}

} // namespace bilan
