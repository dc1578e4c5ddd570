// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resultline.h"

#include "nombres.h"
#include "tables.h"
#include "timestamp.h"
#include "windows1252.h"

namespace results {

namespace {

QString moyenneText(double moyenne, const QLocale& locale) {
    if (moyenne == drill::SANS_MOYENNE) {
        return QStringLiteral(", Pas de notation");
    }
    // A separator the code page lacks would be a "?" in the file: the C locale's point then.
    const QString point = locale.decimalPoint();
    const std::string texte =
        drill::reeltexte(moyenne, 5, inWindows1252(point) ? point.toStdString() : ".");
    return QStringLiteral(", Note: ") + QString::fromStdString(texte);
}

} // namespace

QString resultLine(const drill::Etat& etat, const QString& texteNiveau, const QLocale& locale,
                   const QDateTime& now) {
    return timestamp(locale, now) + QString::fromUtf8(openingText) +
           QString::fromUtf8(QByteArrayView(drill::cleRow(etat.cle).phrase)) + texteNiveau + u' ' +
           QStringLiteral(", Questions: ") + QString::number(etat.questions) +
           QStringLiteral(", Justes: ") + QString::number(etat.justes) +
           QStringLiteral(", Fausses: ") + QString::number(etat.fausses) +
           moyenneText(etat.moyenne, locale);
}

} // namespace results
