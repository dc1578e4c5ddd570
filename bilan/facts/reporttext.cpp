// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporttext.h"

#include "tallytext.h"

#include <QStringList>

#include <cmath>

namespace bilan {

namespace {

constexpr char16_t nonBreaking = u'\u00a0'; // keeps "62" and "%" on one line

} // namespace

QString countText(qint64 count, const char* singular, const char* plural) {
    return QStringLiteral("%1 %2").arg(count).arg(
        QString::fromUtf8(count == 1 ? singular : plural));
}

QString percentText(double percent, const QLocale& locale) {
    return locale.toString(std::lround(percent)) + QChar(nonBreaking) + u'%';
}

QString dayText(QDate date, bool withYear) {
    const QString day = date.day() == 1 ? QStringLiteral("1er") : QString::number(date.day());
    return day + u' ' + monthText(date, withYear);
}

QString monthText(QDate date, bool withYear) {
    const QString month = QLocale(QLocale::French).monthName(date.month());
    return withYear ? QStringLiteral("%1 %2").arg(month).arg(date.year()) : month;
}

QString periodText(QDate from, QDate to) {
    if (from == to) {
        return QStringLiteral("le ") + dayText(from, true);
    }
    return QStringLiteral("du %1 au %2")
        .arg(dayText(from, from.year() != to.year()), dayText(to, true));
}

QString activitySentence(const QString& pupil, const PupilProgress& progress) {
    if (progress.exercises == 0) {
        return QString::fromUtf8("%1 n'a fait aucun exercice sur cette période.").arg(pupil);
    }
    return QStringLiteral("%1 a fait %2 en %3, %4.")
        .arg(pupil, countText(progress.exercises, "exercice", "exercices"),
             countText(progress.sessions, "séance", "séances"),
             periodText(progress.first, progress.last));
}

QString monthsSentence(const PupilProgress& progress, const QLocale& locale) {
    if (!progress.firstMonth) {
        return {};
    }
    const QDate first = progress.firstMonth->month;
    const QDate last = progress.lastMonth->month;
    const bool withYears = first.year() != last.year();
    const QString opening =
        QString::fromUtf8("En %1 : %2 de notes justes")
            .arg(monthText(first, withYears),
                 percentText(*progress.firstMonth->totals.percentRight(), locale));
    if (first == last) {
        return opening + u'.';
    }
    return opening + QString::fromUtf8(" ; en %1 : %2.")
                         .arg(monthText(last, withYears),
                              percentText(*progress.lastMonth->totals.percentRight(), locale));
}

QString filterText(const TallyFilter& filter, QDate first, QDate last) {
    const QDate from = filter.from.isNull() ? first : filter.from;
    const QDate to = filter.to.isNull() ? last : filter.to;
    QStringList parts{filter.cle < 0 ? QString::fromUtf8("toutes les clés") : clefName(filter.cle),
                      filter.niveau < 0 ? QStringLiteral("tous les niveaux")
                                        : levelName(filter.niveau)};
    if (from.isValid() && to.isValid()) {
        parts << periodText(from, to);
    }
    QString text = parts.join(QStringLiteral(" · "));
    text[0] = text[0].toUpper();
    return text;
}

} // namespace bilan
