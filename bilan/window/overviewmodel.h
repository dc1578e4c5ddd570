// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overviewtable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QStringList>

#include <vector>

namespace bilan {

// « Vue de la classe » on screen: the class overview's table, with its colours and tips.
class OverviewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using enum OverviewTable::Column;
    using Column = OverviewTable::Column;
    static constexpr int columns = OverviewTable::columns;
    // What a column sorts on: a number, a date or a text; no value for an empty cell.
    static constexpr int SortRole = Qt::UserRole;

    explicit OverviewModel(QObject* parent = nullptr);

    // `names[i]` is the pupil of `rows[i]`; `today` tells how long ago the last sessions were.
    void show(std::vector<PupilRow> rows, QStringList names, QDate today, ClassAims aims = {});
    // What the exports write of it.
    const OverviewTable& table() const { return table_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A pupil's name is edited in place: the window renames the pupil.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void renameRequested(const QString& pupil, const QString& name);

  private:
    OverviewTable table_;
};

// The background of a % right cell: red under `lowPercent`, green from `highPercent`.
QColor shadeColour(Shade shade);

} // namespace bilan
