// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "emptylastsort.h"

namespace bilan {

EmptyLastSort::EmptyLastSort(QObject* parent) : QSortFilterProxyModel(parent) {
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

bool EmptyLastSort::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    if (!a.isValid() || !b.isValid()) {
        // A descending sort asks whether the right cell is less: an empty cell must then be.
        const bool emptyFirst = sortOrder() == Qt::DescendingOrder;
        return emptyFirst ? !a.isValid() && b.isValid() : a.isValid() && !b.isValid();
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        return collator_.compare(a.toString(), b.toString()) < 0;
    }
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace bilan
