// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statustexts.h"

#include "nombres.h"
#include "tables.h"

#include <cstddef>

namespace app {

namespace {
// The locale's decimal point is handed on as a string, so a French locale writes a comma.
QString realText(double value, int n, const QLocale& locale) {
    return QString::fromStdString(drill::reeltexte(value, n, locale.decimalPoint().toStdString()));
}
} // namespace

QString questionsText(int questions) {
    return QStringLiteral("Questions: ") + QString::number(questions);
}

QString justesText(int justes) {
    return QStringLiteral("Justes : ") + QString::number(justes);
}

QString faussesText(int fausses) {
    return QStringLiteral("Fausses : ") + QString::number(fausses);
}

QString moyenneText(double moyenne, const QLocale& locale) {
    // The exact comparison means only the SANS_MOYENNE value itself gives the bare label without a
    // number.
    if (moyenne == drill::SANS_MOYENNE) {
        return QStringLiteral("Note  :");
    }
    return QStringLiteral("Moyenne:") + realText(moyenne, 5, locale);
}

QString gradeText(double grade, const QLocale& locale) {
    return QStringLiteral("Note pour cet exercice: ") + realText(grade, 4, locale) +
           QStringLiteral(" /20");
}

QString noteName(int index) {
    // at() checks the index against the table's size, so an index outside it is not read;
    // answerText tests the range before calling this.
    const std::string_view name = drill::nomsnotes.at(static_cast<std::size_t>(index));
    // The length is passed explicitly, so the string_view needs no terminating null.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

QString answerText(int reponse) {
    // VIDE is tested before the range check, so an empty slot shows nothing rather than "?".
    if (reponse == drill::VIDE) {
        return {};
    }
    if (reponse < 0 || reponse >= static_cast<int>(drill::nomsnotes.size())) {
        return QStringLiteral("?");
    }
    return noteName(reponse);
}

} // namespace app
