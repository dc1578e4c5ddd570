// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview.h"
#include "summary.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include <vector>

namespace bilan {

// « Vue de la classe »: one row per pupil, in the pupils' order.
class OverviewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column {
        Eleve,
        Exercices,
        Seances,
        DerniereSeance,
        Cle,
        NiveauAtteint,
        PremieresSemaines,
        DernieresSemaines,
        Ecart,
        FirstClef // then one column per clef
    };
    static constexpr int columns = FirstClef + static_cast<int>(clefCount);
    // What a column sorts on: a number, a date or a text; no value for an empty cell.
    static constexpr int SortRole = Qt::UserRole;

    explicit OverviewModel(QObject* parent = nullptr);

    // `names[i]` is the pupil of `rows[i]`; `today` tells how long ago the last sessions were.
    void show(std::vector<PupilRow> rows, QStringList names, QDate today);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    QVariant display(const PupilRow& row, int pupil, int column) const;
    QVariant sortValue(const PupilRow& row, int pupil, int column) const;
    QVariant spreadsheetValue(const PupilRow& row, int pupil, int column) const;
    QString percentText(std::optional<double> percent) const;

    std::vector<PupilRow> rows_;
    QStringList names_;
    QDate today_;
    QLocale locale_;
};

// The background of a % right cell: red under `lowPercent`, green from `highPercent`.
QColor shadeColour(Shade shade);

} // namespace bilan
