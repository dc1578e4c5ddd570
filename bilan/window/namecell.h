// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QModelIndex>
#include <QVariant>

namespace bilan {

// A pupil's name edited in place, in any table that shows it in column `nameColumn`: that
// cell is editable, and a name typed there asks for the pupil to be renamed.
Qt::ItemFlags withNameEditable(Qt::ItemFlags flags, const QModelIndex& index, int nameColumn);
// Whether `value` set in `index` with `role` is a name typed for a pupil of the model's rows.
bool isNameTyped(const QModelIndex& index, const QVariant& value, int role, int nameColumn);

} // namespace bilan
