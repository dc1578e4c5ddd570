// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overviewtable.h"

#include "reporttext.h"
#include "tables.h"
#include "tallytext.h"

#include <cmath>

namespace bilan {

namespace {

// The backgrounds as 0xRRGGBB: red for Low, green for High.
constexpr std::uint32_t lowColour = 0xf4b4b4;
constexpr std::uint32_t highColour = 0xb4e0a8;

// The % right or points shown in a column: the two windows, their change, or the clef at `column -
// FirstClef`. Any other column gives nothing, including columns from `columns` on.
std::optional<double> percentOf(const PupilRow& row, int column) {
    switch (column) {
    case OverviewTable::PremieresSemaines:
        return row.firstWeeks;
    case OverviewTable::DernieresSemaines:
        return row.lastWeeks;
    case OverviewTable::Ecart:
        return row.change;
    default:
        if (column >= OverviewTable::FirstClef && column < OverviewTable::columns) {
            return row.perClef[static_cast<std::size_t>(column - OverviewTable::FirstClef)];
        }
        return std::nullopt;
    }
}

// A % right as the cells show it, to the unit: its colour then agrees with the figure read.
std::optional<double> wholePercent(std::optional<double> percent) {
    // Rounding before shading makes 59.6, shown as "60", shade as Middle rather than Low.
    return percent ? std::optional(std::round(*percent)) : std::nullopt;
}

// Levels reached above those under way, each in the drill's order; nothing without a note.
QVariant levelRank(const PupilRow& row) {
    // A reached level is offset by the number of levels, so that any reached level sorts above any
    // level only practised: with 5 levels, reached index 0 ranks 5, practised index 4 ranks 4. A
    // practised level counts only once some note was named.
    if (row.niveau.reached >= 0) {
        return static_cast<int>(drill::levelIndex(row.niveau.reached) + drill::niveaux.size());
    }
    if (row.niveau.graded && row.niveau.practised >= 0) {
        return static_cast<int>(drill::levelIndex(row.niveau.practised));
    }
    return {};
}

QVariant valueOr(std::optional<double> value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// None and Middle have no background.
std::optional<std::uint32_t> shadeRgb(Shade shade) {
    switch (shade) {
    case Shade::Low:
        return lowColour;
    case Shade::High:
        return highColour;
    case Shade::None:
    case Shade::Middle:
        break;
    }
    return std::nullopt;
}

OverviewTable::OverviewTable(std::vector<PupilRow> rows, QStringList names, QDate today,
                             ClassAims aims)
    : rows_(std::move(rows)), names_(std::move(names)), today_(today), aims_(aims) {}

// The aim columns are handled first; the others fall to the switch, and any column it does not
// name shows a percentage from `percentOf`.
QString OverviewTable::text(int pupil, int column) const {
    const PupilRow& row = rows_.at(static_cast<std::size_t>(pupil));
    if (isAimColumn(column)) {
        return aimText(row, column);
    }
    switch (column) {
    case Eleve:
        return names_.value(pupil);
    case Exercices:
        return numberText(row.exercises);
    case Seances:
        return numberText(row.sessions);
    case DerniereSeance:
        return row.lastSession.isNull() ? QStringLiteral("aucune")
                                        : row.lastSession.toString(QStringLiteral("dd/MM/yyyy"));
    case Cle:
        return row.cle < 0 ? QString() : clefName(row.cle);
    case NiveauAtteint:
        return row.cle < 0 ? QString() : levelText(row.niveau);
    case Ecart:
        if (row.change) {
            // Rounded first, so that a small fall reads "0 pts" and not "-0 pts".
            const double points = std::round(*row.change) + 0.0;
            return (points > 0 ? QStringLiteral("+") : QString()) + decimalNumberText(points, 0) +
                   QChar(nonBreakingSpace) + QStringLiteral("pts");
        }
        return QString();
    default: {
        const std::optional<double> percent = percentOf(row, column);
        return percent ? percentText(*percent) : QString();
    }
    }
}

// Same dispatch as `text`, but with sortable values: exercises as a 64-bit number, dates as QDate,
// and no value for missing cells.
QVariant OverviewTable::sortValue(int pupil, int column) const {
    const PupilRow& row = rows_.at(static_cast<std::size_t>(pupil));
    if (isAimColumn(column)) {
        return aimSortValue(row, column);
    }
    switch (column) {
    case Eleve:
        return names_.value(pupil);
    case Exercices:
        return QVariant::fromValue<qint64>(row.exercises);
    case Seances:
        return row.sessions;
    case DerniereSeance:
        return row.lastSession.isNull() ? QVariant() : QVariant(row.lastSession);
    case Cle:
        return row.cle < 0 ? QVariant() : QVariant(row.cle);
    case NiveauAtteint:
        return levelRank(row);
    default:
        return valueOr(percentOf(row, column));
    }
}

// Sort values for everything else, so a spreadsheet gets numbers and dates rather than formatted
// text.
QVariant OverviewTable::spreadsheetValue(int pupil, int column) const {
    // The names and the weeks met as shown ("12 / 30"), the numbers and dates as they sort.
    if (leftAligned(column) || column == SemainesAtteintes) {
        const QString shown = text(pupil, column);
        // An empty cell is exported as no value at all rather than an empty string.
        return shown.isEmpty() ? QVariant() : QVariant(shown);
    }
    return sortValue(pupil, column);
}

// The maitrise column takes its colour from the level; the other coloured columns are those from
// FirstClef on, shaded by their percentage rounded as it is shown. Earlier columns, including
// Ecart, are never shaded.
Shade OverviewTable::shade(int pupil, int column) const {
    if (column == MaitriseAtteinte) {
        return maitriseShade(rows_.at(static_cast<std::size_t>(pupil)).mark.maitrise);
    }
    return column >= FirstClef
               ? shadeOf(wholePercent(percentOf(rows_.at(static_cast<std::size_t>(pupil)), column)))
               : Shade::None;
}

// Two cells are flagged: the last session when the pupil is stale, and this week when it has no
// session.
bool OverviewTable::marked(int pupil, int column) const {
    const PupilRow& row = rows_.at(static_cast<std::size_t>(pupil));
    return (column == DerniereSeance && row.stale) ||
           (column == CetteSemaine && row.week.thisWeek == 0);
}

// Aim columns have their own tooltips; a flagged cell then explains the flag; a clef cell gives
// its % right to one decimal.
QString OverviewTable::toolTip(int pupil, int column) const {
    const PupilRow& row = rows_.at(static_cast<std::size_t>(pupil));
    if (isAimColumn(column)) {
        return aimToolTip(row, column);
    }
    if (marked(pupil, column)) {
        if (row.lastSession.isNull()) {
            return QString::fromUtf8("Aucune séance sur la période");
        }
        // Days between the last session and the judgement day; a judgement day before today means
        // a finished period, and the wording names that day.
        const qint64 idle = row.lastSession.daysTo(row.judgedOn);
        return row.judgedOn < today_
                   ? QString::fromUtf8("Aucune séance dans les %1 jours avant la dernière "
                                       "séance de la classe dans la période, le %2")
                         .arg(idle)
                         .arg(dayText(row.judgedOn, true))
                   : QString::fromUtf8("Aucune séance depuis %1 jours").arg(idle);
    }
    if (const std::optional<double> percent = percentOf(row, column);
        column >= FirstClef && percent) {
        return QString::fromUtf8("%1\u00a0: %2 de notes justes")
            .arg(clefName(column - FirstClef), percentText(*percent, 1));
    }
    return {};
}

// Text columns read from the left; `spreadsheetValue` also exports them as their shown text.
bool OverviewTable::leftAligned(int column) {
    return column == Eleve || column == Cle || column == NiveauAtteint ||
           column == MaitriseAtteinte;
}

// Titles of the fixed columns; aim columns get theirs from `aimTitle`.
QString OverviewTable::title(int column) {
    if (isAimColumn(column)) {
        return aimTitle(column);
    }
    switch (column) {
    case Eleve:
        return QString::fromUtf8("Élève");
    case Exercices:
        return QStringLiteral("Exercices");
    case Seances:
        return QString::fromUtf8("Séances");
    case DerniereSeance:
        return QString::fromUtf8("Dernière séance");
    case Cle:
        return QString::fromUtf8("Clé");
    case NiveauAtteint:
        return QStringLiteral("Niveau atteint");
    case PremieresSemaines:
        return QString::fromUtf8("Début");
    case DernieresSemaines:
        return QStringLiteral("Fin");
    case Ecart:
        return QString::fromUtf8("Écart");
    default:
        // The filter's words, so that a column reads as the clef chosen above it.
        return clefName(column - FirstClef);
    }
}

// Header tooltips; the counts inside them come from the same constants the figures use, e.g. 28
// days shown as 4 weeks.
QString OverviewTable::titleToolTip(int column) {
    if (isAimColumn(column)) {
        return aimTitleToolTip(column);
    }
    switch (column) {
    case Seances:
        return QString::fromUtf8("Jours avec au moins un exercice");
    case DerniereSeance:
        return QString::fromUtf8("En rouge après %1 jours sans séance, comptés jusqu'à "
                                 "aujourd'hui, ou jusqu'à la dernière séance de la classe dans "
                                 "une période finie")
            .arg(daysBeforeStale);
    case Cle:
        return QString::fromUtf8("La clé du dernier exercice");
    case NiveauAtteint:
        return QString::fromUtf8("Dans la clé du dernier exercice. ") + levelRuleSentence();
    case PremieresSemaines:
        return QString::fromUtf8("Notes justes sur les %1 premières semaines de l'élève dans "
                                 "la période")
            .arg(comparedDays / 7);
    case DernieresSemaines:
        return QString::fromUtf8("Notes justes sur les %1 dernières semaines de travail de la "
                                 "classe dans la période")
            .arg(comparedDays / 7);
    case Ecart:
        return QString::fromUtf8("De la fin au début, en points ; vide quand les semaines du "
                                 "début et de la fin se chevauchent");
    default:
        if (column >= FirstClef) {
            return QString::fromUtf8("%1\u00a0: notes justes, en rouge sous %2, en vert dès %3")
                .arg(clefName(column - FirstClef), percentText(lowPercent),
                     percentText(highPercent));
        }
        return {};
    }
}

// Every column's title and alignment first, then one row per pupil, each cell holding its shown
// text, its exported value and its background.
CellTable OverviewTable::cells() const {
    CellTable table;
    for (int c = 0; c < columns; ++c) {
        table.titles << title(c);
        table.leftAligned.push_back(leftAligned(c));
    }
    for (int pupil = 0; pupil < rowCount(); ++pupil) {
        std::vector<TableCell>& row = table.rows.emplace_back();
        for (int c = 0; c < columns; ++c) {
            row.push_back({text(pupil, c), spreadsheetValue(pupil, c), shadeRgb(shade(pupil, c))});
        }
    }
    return table;
}

} // namespace bilan
