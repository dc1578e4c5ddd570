// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporttext.h"

#include "tallytext.h"

#include <QStringList>

namespace bilan {

// With no exercise, the sentence drops the counts and the period.
QString activitySentence(const QString& pupil, const PupilProgress& progress) {
    if (progress.exercises == 0) {
        return QString::fromUtf8("%1 n'a fait aucun exercice sur cette période.").arg(pupil);
    }
    return QStringLiteral("%1 a fait %2 en %3, %4.")
        .arg(pupil, countText(progress.exercises, "exercice", "exercices"),
             countText(progress.sessions, "séance", "séances"),
             periodText(progress.first, progress.last));
}

// `lastMonth` is set whenever `firstMonth` is, and both hold a month with a note named. That is
// why both month values and both `percentRight` results are dereferenced unchecked.
QString monthsSentence(const PupilProgress& progress) {
    if (!progress.firstMonth) {
        return {};
    }
    const QDate first = progress.firstMonth->month;
    const QDate last = progress.lastMonth->month;
    // Years are named only when the two months lie in different calendar years, for example
    // December 2025 against January 2026.
    const bool withYears = first.year() != last.year();
    // In French typography, a colon is preceded by a no-break space (U+00A0) and a semicolon by a
    // narrow no-break space (U+202F).
    const QString opening = QString::fromUtf8("En %1\u00a0: %2 de notes justes")
                                .arg(monthText(first, withYears),
                                     percentText(*progress.firstMonth->totals.percentRight()));
    // When only one month has notes, the sentence stops after its figure.
    if (first == last) {
        return opening + u'.';
    }
    return opening + QString::fromUtf8("\u202f; en %1\u00a0: %2.")
                         .arg(monthText(last, withYears),
                              percentText(*progress.lastMonth->totals.percentRight()));
}

QString filterText(const TallyFilter& filter, QDate first, QDate last) {
    // A bound left null in the filter is replaced by the first or last day of the tallies shown.
    const QDate from = filter.from.isNull() ? first : filter.from;
    const QDate to = filter.to.isNull() ? last : filter.to;
    QStringList parts{filter.cle < 0 ? QString::fromUtf8("toutes les clés") : clefName(filter.cle),
                      filter.niveau < 0 ? QStringLiteral("tous les niveaux")
                                        : levelName(filter.niveau)};
    // The period is left out when either bound is still invalid, for example when no tally is
    // shown and the filter is open.
    if (from.isValid() && to.isValid()) {
        parts << periodText(from, to);
    }
    QString text = parts.join(QStringLiteral(" · "));
    // Capitalises only the first character, for example "toutes les clés · …" becomes "Toutes les
    // clés · …".
    text[0] = text[0].toUpper();
    return text;
}

// A level reached wins over everything else. A practised level shows only if the standing is
// graded, and otherwise the text says there are no notes yet.
QString levelText(const LevelStanding& standing) {
    if (standing.reached >= 0) {
        return levelName(standing.reached);
    }
    if (!standing.graded || standing.practised < 0) {
        return QStringLiteral("pas encore de notes");
    }
    // This builds the "en cours : Facile" form shown in the header.
    return labelText(QStringLiteral("en cours")) + levelName(standing.practised);
}

// The figures come from `reachedPercent` and `reachedNotes`, so the sentence follows any change to
// the rule's constants.
QString levelRuleSentence() {
    return QString::fromUtf8("Un niveau est atteint quand au moins %1 des notes de ce niveau sont "
                             "justes, sur au moins %2 notes\u202f; avant, on lit "
                             "«\u202fen cours\u202f» et le dernier niveau travaillé.")
        .arg(percentText(reachedPercent), numberText(reachedNotes));
}

} // namespace bilan
