// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snapshot.h"
#include "tallyfilter.h"
#include "tallyorder.h"

#include <QAbstractTableModel>
#include <QLocale>

#include <QDate>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace bilan {

// The tallies the filters let through, one row each, sorted by any column. The orders of all
// tallies by date and by the column shown are kept, and lines added are merged into them.
class TallyModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Date, Eleve, Cle, Niveau, Exercices, Justes, Fausses, PourcentJustes, Moyenne };
    // What each column sorts by, in the columns' order.
    static constexpr std::array sortKeys{
        SortKey::Date,    SortKey::Eleve,          SortKey::Cle,
        SortKey::Niveau,  SortKey::Exercices,      SortKey::Justes,
        SortKey::Fausses, SortKey::PourcentJustes, SortKey::Moyenne};
    static_assert(sortKeys.size() == Moyenne + 1);
    static constexpr SortKey sortKey(int column) {
        return sortKeys[static_cast<std::size_t>(column)];
    }

    explicit TallyModel(QObject* parent = nullptr);

    void show(std::shared_ptr<const Snapshot> snapshot, const TallyFilter& filter);
    std::shared_ptr<const Snapshot> snapshot() const { return snapshot_; }
    // The rows in ascending order of the column sorted by, whichever way they are shown.
    const std::vector<TallyRef>& chosen() const { return rows_; }
    std::vector<TallyRef> rows() const; // in the order shown
    // The rows the last show() added to those before, or none when it chose them all again.
    const std::optional<std::vector<TallyRef>>& added() const { return added_; }
    std::pair<QDate, QDate> daySpan() const;    // the first and last days of all tallies
    TallyRef rowAt(int row) const;              // 0 <= row < rowCount()
    int firstRowOf(const QString& pupil) const; // -1 when no row is the pupil's

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;
    // A pupil's name is edited in place; the set of files renames them.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void renameRequested(const QString& pupil, const QString& name);

  private:
    const std::vector<TallyRef>& order(SortKey key);
    void selectRows();
    // Moves the views' records of rows to where `reorder` puts their tallies.
    void keepingRows(const std::function<void()>& reorder);
    void insertAdded(std::vector<TallyRef> added);
    QString text(TallyRef ref, int column) const;

    std::shared_ptr<const Snapshot> snapshot_ = std::make_shared<const Snapshot>();
    TallyFilter filter_;
    std::map<SortKey, std::vector<TallyRef>> orders_; // every tally of the snapshot
    std::vector<TallyRef> rows_; // ascending; shown from the end when descending
    std::optional<std::vector<TallyRef>> added_;
    QLocale locale_;
    int sortColumn_ = Date;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace bilan
