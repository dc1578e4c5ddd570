// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celltable.h"
#include "snapshot.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <cstddef>
#include <optional>
#include <vector>

namespace bilan {

constexpr std::size_t xlsxMaxTallies = 1'048'575; // a sheet's rows, less its header

// The chosen tallies as an .xlsx workbook, on a sheet « Séances »: a real date and time per
// row (shown jj/mm/aaaa hh:mm:ss), the counts as whole numbers, % right and the average as
// numbers; then, given a `classe` table, a sheet « Classe » with one row per pupil, its cells
// typed by their values and shaded as they are. Each sheet has a frozen header row with an
// autofilter and columns as wide as their text. Nothing when the workbook could not be made, or
// holds more than xlsxMaxTallies.
std::optional<QByteArray> xlsxBytes(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                    const CellTable* classe = nullptr);

} // namespace bilan
