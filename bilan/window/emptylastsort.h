// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

namespace bilan {

// Sorts on the source's sort role: numbers as numbers, dates as dates, text in the locale's
// order, and cells without a value (an invalid QVariant) last whichever way the column is sorted.
class EmptyLastSort : public QSortFilterProxyModel {
    Q_OBJECT
  public:
    explicit EmptyLastSort(QObject* parent = nullptr);

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

  private:
    QCollator collator_;
};

} // namespace bilan
