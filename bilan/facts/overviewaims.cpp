// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overviewtable.h"

#include "reporttext.h"

namespace bilan {

namespace {

// An empty QVariant, not 0, when there is no value, so the cell sorts as empty.
QVariant optionalNumber(std::optional<double> value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// Only the two ends are coloured: Insuffisante red, TresBonne green; Fragile and Satisfaisante
// fall through to Middle, which has no colour.
Shade maitriseShade(std::optional<Maitrise> maitrise) {
    if (!maitrise) {
        return Shade::None;
    }
    switch (*maitrise) {
    case Maitrise::Insuffisante:
        return Shade::Low;
    case Maitrise::TresBonne:
        return Shade::High;
    case Maitrise::Fragile:
    case Maitrise::Satisfaisante:
        break;
    }
    return Shade::Middle;
}

// A column is an aim column when it lies between CetteSemaine and MaitriseAtteinte in the enum, so
// any column placed between them becomes one.
bool OverviewTable::isAimColumn(int column) {
    return column >= CetteSemaine && column <= MaitriseAtteinte;
}

QString OverviewTable::aimText(const PupilRow& row, int column) const {
    switch (column) {
    case CetteSemaine:
        return numberText(row.week.thisWeek);
    case SemainePassee:
        return numberText(row.week.lastWeek);
    case SemainesAtteintes:
        // Weeks met over weeks counted, e.g. "3 / 10"; empty while the class has no aim set.
        return aims_.objectif.set()
                   ? QStringLiteral("%1 / %2").arg(row.goal.met).arg(row.goal.counted)
                   : QString();
    case PourcentJustes:
        // The three mark columns stay empty when the mark has no % right, e.g. without any note
        // named.
        return row.mark.percent ? percentText(*row.mark.percent) : QString();
    case NoteSur20:
        return row.mark.mark ? decimalNumberText(*row.mark.mark, 1) : QString();
    case MaitriseAtteinte:
        return row.mark.maitrise ? maitriseName(*row.mark.maitrise) : QString();
    default:
        return {};
    }
}

// Sorting keeps the figures as numbers, so "10" sorts after "9"; the maitrise sorts by its
// enumerator's value.
QVariant OverviewTable::aimSortValue(const PupilRow& row, int column) const {
    switch (column) {
    case CetteSemaine:
        return row.week.thisWeek;
    case SemainePassee:
        return row.week.lastWeek;
    case SemainesAtteintes:
        // Only the weeks met sort, not the weeks counted; without an aim the cell is empty.
        return aims_.objectif.set() ? QVariant(row.goal.met) : QVariant();
    case PourcentJustes:
        return optionalNumber(row.mark.percent);
    case NoteSur20:
        return optionalNumber(row.mark.mark);
    case MaitriseAtteinte:
        return row.mark.maitrise ? QVariant(static_cast<int>(*row.mark.maitrise)) : QVariant();
    default:
        return {};
    }
}

// Tooltips of the aim columns. The three mark columns share one tooltip with the counts behind the
// mark and the class's thresholds, and have none when there is no % right.
QString OverviewTable::aimToolTip(const PupilRow& row, int column) const {
    switch (column) {
    case CetteSemaine:
        return row.week.thisWeek == 0 ? QStringLiteral("Aucune séance cette semaine") : QString();
    case SemainesAtteintes:
        return aims_.objectif.set()
                   ? QStringLiteral("Objectif\u00a0: %1").arg(objectifText(aims_.objectif))
                   : QString();
    case PourcentJustes:
    case NoteSur20:
    case MaitriseAtteinte:
        if (!row.mark.percent) {
            return {};
        }
        return QStringLiteral("%1 notes justes sur %2\u202f; seuils\u00a0: %3, %4 et %5")
            .arg(numberText(row.mark.justes), numberText(row.mark.justes + row.mark.fausses),
                 numberText(aims_.seuils.fragile), numberText(aims_.seuils.satisfaisante),
                 percentText(aims_.seuils.tresBonne));
    default:
        return {};
    }
}

// Short titles of the aim columns; `aimTitleToolTip` gives the longer wording.
QString OverviewTable::aimTitle(int column) {
    switch (column) {
    case CetteSemaine:
        return QStringLiteral("Cette semaine");
    case SemainePassee:
        return QStringLiteral("Semaine passée");
    case SemainesAtteintes:
        return QStringLiteral("Objectif");
    case PourcentJustes:
        return QStringLiteral("Justes");
    case NoteSur20:
        return QStringLiteral("Note /20");
    case MaitriseAtteinte:
        return QStringLiteral("Maîtrise");
    default:
        return {};
    }
}

// Each header tooltip explains how its column's figure is counted.
QString OverviewTable::aimTitleToolTip(int column) {
    switch (column) {
    case CetteSemaine:
        return QStringLiteral("Séances de la semaine (du lundi au dimanche), dans une période "
                              "finie celle de la dernière séance de la classe\u202f; en rouge "
                              "sans séance");
    case SemainePassee:
        return QStringLiteral("Séances de la semaine d'avant");
    case SemainesAtteintes:
        return QStringLiteral(
            "Semaines où l'objectif de la classe est atteint, sur les semaines "
            "de la période\u202f; la semaine en cours ne compte qu'une fois atteint");
    case PourcentJustes:
        return QStringLiteral("Notes justes sur toute la période");
    case NoteSur20:
        return QStringLiteral("20 × notes justes / notes nommées, comme le calcule l'exercice");
    case MaitriseAtteinte:
        return QStringLiteral("Niveau du livret scolaire, selon les seuils de la classe");
    default:
        return {};
    }
}

} // namespace bilan
