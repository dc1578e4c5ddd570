// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overviewmodel.h"

#include "namecell.h"

#include <QBrush>
#include <QFont>

namespace bilan {

namespace {

// The text colour of a marked cell, which is drawn bold as well.
constexpr QRgb staleColour = 0xc00000;

QVariant textOrNothing(const QString& text) {
    // An empty text gives a null value, so the view shows no tooltip at all rather than an empty
    // one.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

QColor shadeColour(Shade shade) {
    const std::optional<std::uint32_t> rgb = shadeRgb(shade);
    // A shade without a colour gives an invalid QColor, which data() turns into no background.
    return rgb ? QColor(QRgb(*rgb)) : QColor();
}

OverviewModel::OverviewModel(QObject* parent) : QAbstractTableModel(parent) {}

void OverviewModel::show(std::vector<PupilRow> rows, QStringList names, QDate today,
                         ClassAims aims) {
    // The same pupils keep their rows, so that the teacher's selection and sort survive a
    // reload.
    const bool samePupils = names == table_.names();
    // The names are compared before the new table replaces them: a different list resets the
    // model, and every view rereads it from scratch.
    if (!samePupils) {
        beginResetModel();
    }
    table_ = OverviewTable(std::move(rows), std::move(names), today, aims);
    if (samePupils) {
        // With no rows there is no cell to name, since index(-1, …) is invalid, so no signal is
        // sent.
        if (table_.rowCount() > 0) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columns - 1));
        }
    } else {
        endResetModel();
    }
}

Qt::ItemFlags OverviewModel::flags(const QModelIndex& index) const {
    return withNameEditable(QAbstractTableModel::flags(index), index, Eleve);
}

bool OverviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!isNameTyped(index, value, role, Eleve)) {
        return false;
    }
    // The table is left unchanged: the window renames the pupil and shows the table again. The old
    // name comes from the row, empty if the row is gone.
    emit renameRequested(table_.names().value(index.row()), value.toString());
    return true;
}

int OverviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.rowCount();
}

int OverviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns;
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    // Guards out-of-range indexes before anything is asked of the table.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columns) {
        return {};
    }
    const int pupil = index.row();
    const int column = index.column();
    const bool marked = table_.marked(pupil, column);
    const QColor shade = shadeColour(table_.shade(pupil, column));
    switch (role) {
    case Qt::DisplayRole:
        return table_.text(pupil, column);
    case Qt::EditRole:
        // The editor starts from the bare name, not from the text shown in the cell.
        return column == Eleve ? QVariant(table_.names().value(pupil)) : QVariant();
    case SortRole:
        return table_.sortValue(pupil, column);
    case Qt::TextAlignmentRole:
        return OverviewTable::leftAligned(column) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return shade.isValid() ? QVariant(QBrush(shade)) : QVariant();
    case Qt::ForegroundRole:
        // A marked cell's colour wins over the dark text put on a shade.
        if (marked) {
            return QBrush(QColor(staleColour));
        }
        // Dark text on the light shades, whatever the desktop's palette.
        return shade.isValid() ? QVariant(QBrush(Qt::black)) : QVariant();
    case Qt::FontRole:
        if (marked) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ToolTipRole:
        return textOrNothing(table_.toolTip(pupil, column));
    default:
        return {};
    }
}

QVariant OverviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the column titles and their tips are given; any other header or role gets no value.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return OverviewTable::title(section);
    }
    if (role == Qt::ToolTipRole) {
        return textOrNothing(OverviewTable::titleToolTip(section));
    }
    return {};
}

} // namespace bilan
