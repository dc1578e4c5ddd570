// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overviewtable.h"

#include "reporttext.h"

namespace bilan {

namespace {

constexpr QChar noBreak(0x00A0);

QVariant optionalNumber(std::optional<double> value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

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

bool OverviewTable::isAimColumn(int column) {
    return column >= CetteSemaine && column <= MaitriseAtteinte;
}

QString OverviewTable::aimText(const PupilRow& row, int column) const {
    switch (column) {
    case CetteSemaine:
        return locale_.toString(row.week.thisWeek);
    case SemainePassee:
        return locale_.toString(row.week.lastWeek);
    case SemainesAtteintes:
        return aims_.objectif.set()
                   ? QStringLiteral("%1 / %2").arg(row.goal.met).arg(row.goal.counted)
                   : QString();
    case PourcentJustes:
        return row.mark.percent ? percentText(*row.mark.percent, locale_) : QString();
    case NoteSur20:
        return row.mark.mark ? locale_.toString(*row.mark.mark, 'f', 1) : QString();
    case MaitriseAtteinte:
        return row.mark.maitrise ? maitriseName(*row.mark.maitrise) : QString();
    default:
        return {};
    }
}

QVariant OverviewTable::aimSortValue(const PupilRow& row, int column) const {
    switch (column) {
    case CetteSemaine:
        return row.week.thisWeek;
    case SemainePassee:
        return row.week.lastWeek;
    case SemainesAtteintes:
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

QString OverviewTable::aimToolTip(const PupilRow& row, int column) const {
    switch (column) {
    case CetteSemaine:
        return row.week.thisWeek == 0 ? QStringLiteral("Aucune séance cette semaine") : QString();
    case SemainesAtteintes:
        return aims_.objectif.set()
                   ? QStringLiteral("Objectif : %1").arg(objectifText(aims_.objectif))
                   : QString();
    case PourcentJustes:
    case NoteSur20:
    case MaitriseAtteinte:
        if (!row.mark.percent) {
            return {};
        }
        return QStringLiteral("%1 notes justes sur %2 ; seuils%3: %4, %5 et %6%3%")
            .arg(locale_.toString(row.mark.justes),
                 locale_.toString(row.mark.justes + row.mark.fausses), QString(noBreak),
                 locale_.toString(aims_.seuils.fragile),
                 locale_.toString(aims_.seuils.satisfaisante),
                 locale_.toString(aims_.seuils.tresBonne));
    default:
        return {};
    }
}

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

QString OverviewTable::aimTitleToolTip(int column) {
    switch (column) {
    case CetteSemaine:
        return QStringLiteral("Séances de la semaine (du lundi au dimanche), celle de la fin de "
                              "la période quand elle est passée ; en rouge sans séance");
    case SemainePassee:
        return QStringLiteral("Séances de la semaine d'avant");
    case SemainesAtteintes:
        return QStringLiteral("Semaines où l'objectif de la classe est atteint, sur les semaines "
                              "de la période ; la semaine en cours ne compte qu'une fois atteint");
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
