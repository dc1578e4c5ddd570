// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "namecell.h"

#include <QAbstractItemModel>

namespace bilan {

Qt::ItemFlags withNameEditable(Qt::ItemFlags flags, const QModelIndex& index, int nameColumn) {
    // Only the name column gains the edit flag; every other cell keeps the flags it was given.
    return index.isValid() && index.column() == nameColumn ? flags | Qt::ItemIsEditable : flags;
}

bool isNameTyped(const QModelIndex& index, const QVariant& value, int role, int nameColumn) {
    // isValid comes first, so model() is only asked of a valid index; a name of spaces alone is
    // refused and asks for no renaming.
    return role == Qt::EditRole && index.isValid() && index.column() == nameColumn &&
           index.row() < index.model()->rowCount() && !value.toString().trimmed().isEmpty();
}

} // namespace bilan
