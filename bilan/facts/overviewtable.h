// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celltable.h"
#include "overview.h"
#include "summary.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace bilan {

// « Vue de la classe »: one row per pupil, in the pupils' order, each cell with its text, the
// value it sorts and is exported by, and its shade.
class OverviewTable {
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

    OverviewTable() = default;
    // `names[i]` is the pupil of `rows[i]`; `today` tells how long ago the last sessions were.
    OverviewTable(std::vector<PupilRow> rows, QStringList names, QDate today);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const QStringList& names() const { return names_; }

    QString text(int pupil, int column) const;
    // A number, a date or a text; nothing for an empty cell.
    QVariant sortValue(int pupil, int column) const;
    QVariant spreadsheetValue(int pupil, int column) const; // as TableCell::value
    Shade shade(int pupil, int column) const;
    // The last session, marked when it is long ago or missing.
    bool marked(int pupil, int column) const;
    QString toolTip(int pupil, int column) const; // empty for none

    static bool leftAligned(int column);
    static QString title(int column);
    static QString titleToolTip(int column); // empty for none

    // The whole table as the exports write it.
    CellTable cells() const;

  private:
    std::vector<PupilRow> rows_;
    QStringList names_;
    QDate today_;
};

// The background of a % right cell as 0xRRGGBB: red under `lowPercent`, green from
// `highPercent`; nothing for the others.
std::optional<std::uint32_t> shadeRgb(Shade shade);

} // namespace bilan
