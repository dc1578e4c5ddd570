// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overviewmodel.h"

#include "exportroles.h"
#include "tables.h"
#include "tallytext.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <cmath>

namespace bilan {

namespace {

constexpr QRgb lowColour = 0xf4b4b4;
constexpr QRgb highColour = 0xb4e0a8;
constexpr QRgb staleColour = 0xc00000;

std::optional<double> percentOf(const PupilRow& row, int column) {
    switch (column) {
    case OverviewModel::PremieresSemaines:
        return row.firstWeeks;
    case OverviewModel::DernieresSemaines:
        return row.lastWeeks;
    case OverviewModel::Ecart:
        return row.change;
    default:
        if (column >= OverviewModel::FirstClef && column < OverviewModel::columns) {
            return row.perClef[static_cast<std::size_t>(column - OverviewModel::FirstClef)];
        }
        return std::nullopt;
    }
}

// A % right as the cells show it, to the unit: its colour then agrees with the figure read.
std::optional<double> wholePercent(std::optional<double> percent) {
    return percent ? std::optional(std::round(*percent)) : std::nullopt;
}

QVariant valueOr(std::optional<double> value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

QColor shadeColour(Shade shade) {
    switch (shade) {
    case Shade::Low:
        return QColor(lowColour);
    case Shade::High:
        return QColor(highColour);
    case Shade::None:
    case Shade::Middle:
        break;
    }
    return {};
}

OverviewModel::OverviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void OverviewModel::show(std::vector<PupilRow> rows, QStringList names, QDate today) {
    // The same pupils keep their rows, so that the teacher's selection and sort survive a
    // reload.
    const bool samePupils = names == names_;
    if (!samePupils) {
        beginResetModel();
    }
    rows_ = std::move(rows);
    names_ = std::move(names);
    today_ = today;
    if (samePupils) {
        if (!rows_.empty()) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
        }
    } else {
        endResetModel();
    }
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QString OverviewModel::percentText(std::optional<double> percent) const {
    return percent ? locale_.toString(*percent, 'f', 0) + QStringLiteral(" %") : QString();
}

QVariant OverviewModel::display(const PupilRow& row, int pupil, int column) const {
    switch (column) {
    case Eleve:
        return names_.value(pupil);
    case Exercices:
        return locale_.toString(row.exercises);
    case Seances:
        return locale_.toString(row.sessions);
    case DerniereSeance:
        return row.lastSession.isNull() ? QStringLiteral("aucune")
                                        : locale_.toString(row.lastSession, QLocale::ShortFormat);
    case Cle:
        return row.cle < 0 ? QString() : clefShortName(row.cle);
    case NiveauAtteint:
        return row.niveau < 0 ? QString() : levelName(row.niveau);
    case Ecart:
        if (row.change) {
            // Rounded first, so that a small fall reads "0 pts" and not "-0 pts".
            const double points = std::round(*row.change) + 0.0;
            return (points > 0 ? QStringLiteral("+") : QString()) +
                   locale_.toString(points, 'f', 0) + QStringLiteral(" pts");
        }
        return QString();
    default:
        return percentText(percentOf(row, column));
    }
}

QVariant OverviewModel::sortValue(const PupilRow& row, int pupil, int column) const {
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
        return row.niveau < 0 ? QVariant()
                              : QVariant(static_cast<int>(drill::levelIndex(row.niveau)));
    default:
        return valueOr(percentOf(row, column));
    }
}

QVariant OverviewModel::spreadsheetValue(const PupilRow& row, int pupil, int column) const {
    switch (column) {
    case Eleve:
    case Cle:
    case NiveauAtteint: {
        const QString text = display(row, pupil, column).toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Exercices:
        return QVariant::fromValue<qint64>(row.exercises);
    case Seances:
        return row.sessions;
    case DerniereSeance:
        return row.lastSession.isNull() ? QVariant() : QVariant(row.lastSession);
    default:
        return valueOr(percentOf(row, column));
    }
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns) {
        return {};
    }
    const int pupil = index.row();
    const int column = index.column();
    const PupilRow& row = rows_[static_cast<std::size_t>(pupil)];
    const bool markedStale = column == DerniereSeance && row.stale;
    const Shade shade =
        column >= FirstClef ? shadeOf(wholePercent(percentOf(row, column))) : Shade::None;
    switch (role) {
    case Qt::DisplayRole:
        return display(row, pupil, column);
    case SortRole:
        return sortValue(row, pupil, column);
    case SpreadsheetValueRole:
        return spreadsheetValue(row, pupil, column);
    case ShadeRole:
        return shadeColour(shade).isValid() ? QVariant(shadeColour(shade).rgb() & 0xffffffu)
                                            : QVariant();
    case Qt::TextAlignmentRole:
        return column == Eleve || column == Cle || column == NiveauAtteint
                   ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return shadeColour(shade).isValid() ? QVariant(QBrush(shadeColour(shade))) : QVariant();
    case Qt::ForegroundRole:
        if (markedStale) {
            return QBrush(QColor(staleColour));
        }
        // Dark text on the light shades, whatever the desktop's palette.
        return shadeColour(shade).isValid() ? QVariant(QBrush(Qt::black)) : QVariant();
    case Qt::FontRole:
        if (markedStale) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        if (markedStale) {
            return row.lastSession.isNull() ? QString::fromUtf8("Aucune séance sur la période")
                                            : QString::fromUtf8("Aucune séance depuis %1 jours")
                                                  .arg(row.lastSession.daysTo(today_));
        }
        if (column >= FirstClef && percentOf(row, column)) {
            return QString::fromUtf8("%1 : %2 de notes justes")
                .arg(clefName(column - FirstClef),
                     locale_.toString(*percentOf(row, column), 'f', 1) + QStringLiteral(" %"));
        }
        return {};
    default:
        return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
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
            return clefShortName(section - FirstClef);
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case Seances:
            return QString::fromUtf8("Jours avec au moins un exercice");
        case DerniereSeance:
            return QString::fromUtf8("En rouge après %1 jours sans séance").arg(daysBeforeStale);
        case Cle:
            return QString::fromUtf8("La clé du dernier exercice");
        case NiveauAtteint:
            return QString::fromUtf8("Le niveau le plus difficile réussi à %1 % sur au moins "
                                     "%2 notes, dans cette clé")
                .arg(reachedPercent)
                .arg(reachedNotes);
        case PremieresSemaines:
            return QString::fromUtf8("Notes justes sur les %1 premières semaines de la période")
                .arg(comparedDays / 7);
        case DernieresSemaines:
            return QString::fromUtf8("Notes justes sur les %1 dernières semaines de la période")
                .arg(comparedDays / 7);
        case Ecart:
            return QString::fromUtf8("De la fin au début, en points");
        default:
            if (section >= FirstClef) {
                return QString::fromUtf8("%1 : notes justes, en rouge sous %2 %, en vert dès "
                                         "%3 %")
                    .arg(clefName(section - FirstClef))
                    .arg(lowPercent)
                    .arg(highPercent);
            }
            return {};
        }
    }
    return {};
}

} // namespace bilan
