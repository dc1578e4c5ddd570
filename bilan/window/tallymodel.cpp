// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallymodel.h"

#include "frenchtext.h"
#include "namecell.h"
#include "summary.h"
#include "tallytext.h"
#include "timestamp.h"

#include <QDir>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace bilan {

TallyModel::TallyModel(QObject* parent) : QAbstractTableModel(parent) {}

void TallyModel::show(std::shared_ptr<const Snapshot> snapshot, const TallyFilter& filter) {
    std::optional<std::vector<TallyRef>> added;
    // Pupils renamed, merged or closed move rows between pupils and in the order by name.
    const bool samePupils = snapshot->pupils == snapshot_->pupils &&
                            snapshot->pupilOfSource == snapshot_->pupilOfSource;
    if (snapshot != snapshot_) {
        added = addedSince(*snapshot_, *snapshot);
        if (added) {
            for (auto& [key, all] : orders_) {
                mergeInto(*snapshot, key, all, *added);
            }
        } else {
            orders_.clear();
        }
        snapshot_ = std::move(snapshot);
    } else {
        added.emplace();
    }
    const bool sameFilter = filter == filter_;
    filter_ = filter;
    if (added && sameFilter && samePupils) {
        // Only the lines added are filtered, and inserted among the rows.
        added_ = filter_.select(*snapshot_, *added);
        insertAdded(*added_);
    } else {
        beginResetModel();
        selectRows();
        endResetModel();
    }
}

void TallyModel::insertAdded(std::vector<TallyRef> added) {
    if (added.empty()) {
        return;
    }
    const SortKey key = sortKey(sortColumn_);
    sortRefs(*snapshot_, key, added);
    const auto runs = insertionRuns(*snapshot_, key, rows_, added, maxInsertionRuns);
    if (!runs) {
        beginResetModel();
        mergeInto(*snapshot_, key, rows_, std::move(added));
        endResetModel();
        return;
    }
    const bool ascending = sortOrder_ == Qt::AscendingOrder;
    const std::size_t before = rows_.size();
    // Rows below all others are told as inserted. Shown from the end when descending: there,
    // the start of `rows_` is the bottom.
    if (runs->size() == 1 && runs->front().at == (ascending ? before : 0)) {
        const int first = static_cast<int>(before);
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        insertRun(rows_, added, runs->front());
        endInsertRows();
        return;
    }
    // Rows among the others are told as a new layout: a view told of rows inserted moves its
    // record of every row below them, which costs as much as the whole table.
    emit layoutAboutToBeChanged();
    const QModelIndexList kept = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(kept.size());
    const std::size_t after = before + added.size();
    for (const QModelIndex& index : kept) {
        const auto row = static_cast<std::size_t>(index.row());
        const std::size_t place = placeAfterRuns(*runs, ascending ? row : before - 1 - row);
        moved << createIndex(static_cast<int>(ascending ? place : after - 1 - place),
                             index.column());
    }
    for (const InsertionRun& run : *runs) {
        insertRun(rows_, added, run);
    }
    changePersistentIndexList(kept, moved);
    emit layoutChanged();
}

std::vector<TallyRef> TallyModel::rows() const {
    std::vector<TallyRef> shown = rows_;
    if (sortOrder_ == Qt::DescendingOrder) {
        std::reverse(shown.begin(), shown.end());
    }
    return shown;
}

TallyRef TallyModel::rowAt(int row) const {
    const auto at = static_cast<std::size_t>(row);
    return sortOrder_ == Qt::DescendingOrder ? rows_[rows_.size() - 1 - at] : rows_[at];
}

const std::vector<TallyRef>& TallyModel::order(SortKey key) {
    auto found = orders_.find(key);
    if (found == orders_.end()) {
        // Sorted from the order by date, which a sort by any column keeps for its ties.
        std::vector<TallyRef> all;
        if (key == SortKey::Date) {
            all = snapshot_->all();
        } else {
            const std::vector<TallyRef>& byDate = order(SortKey::Date);
            all = refsWithRoom(byDate.size());
            all.assign(byDate.begin(), byDate.end());
        }
        sortRefs(*snapshot_, key, all);
        found = orders_.emplace(key, std::move(all)).first;
    }
    return found->second;
}

std::pair<QDate, QDate> TallyModel::daySpan() const {
    const auto found = orders_.find(SortKey::Date);
    if (found == orders_.end() || found->second.empty()) {
        return {};
    }
    return {(*snapshot_)[found->second.front()].date(), (*snapshot_)[found->second.back()].date()};
}

void TallyModel::selectRows() {
    rows_ = filter_.select(*snapshot_, order(sortKey(sortColumn_)));
    added_.reset();
}

int TallyModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TallyModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Moyenne + 1;
}

QString TallyModel::text(TallyRef ref, int column) const {
    const Tally& t = (*snapshot_)[ref];
    switch (column) {
    case Date:
        return results::timestamp(locale_, t.wallClock());
    case Eleve:
        return snapshot_->pupils.value(snapshot_->pupilOf(ref.source));
    case Cle:
        return clefName(t.cle);
    case Niveau:
        return levelName(t.niveau);
    case Exercices:
        return numberText(t.questions);
    case Justes:
        return numberText(t.justes);
    case Fausses:
        return numberText(t.fausses);
    case PourcentJustes: {
        const auto percent = percentRight(t.justes, t.fausses);
        return percent ? decimalNumberText(*percent, 1) : QString();
    }
    case Moyenne:
        // Two decimals for all, so that the column's commas line up.
        return t.graded() ? decimalNumberText(t.note, 2) : QStringLiteral("Pas de notation");
    }
    return {};
}

int TallyModel::firstRowOf(const QString& pupil) const {
    for (int row = 0; row < rowCount(); ++row) {
        if (snapshot_->pupils.value(snapshot_->pupilOf(rowAt(row).source)) == pupil) {
            return row;
        }
    }
    return -1;
}

QVariant TallyModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole || (role == Qt::EditRole && index.column() == Eleve)) {
        return text(rowAt(index.row()), index.column());
    }
    if (role == Qt::ToolTipRole && index.column() == Eleve) {
        return QDir::toNativeSeparators(snapshot_->sources[rowAt(index.row()).source]->path);
    }
    if (role == Qt::TextAlignmentRole && index.column() >= Exercices) {
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
}

QVariant TallyModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    static const QStringList titles{
        QStringLiteral("Date"),    QString::fromUtf8("Élève"),  QString::fromUtf8("Clé"),
        QStringLiteral("Niveau"),  QStringLiteral("Exercices"), QStringLiteral("Justes"),
        QStringLiteral("Fausses"), QStringLiteral("% justes"),  QStringLiteral("Moyenne")};
    return titles.value(section);
}

Qt::ItemFlags TallyModel::flags(const QModelIndex& index) const {
    return withNameEditable(QAbstractTableModel::flags(index), index, Eleve);
}

bool TallyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!isNameTyped(index, value, role, Eleve)) {
        return false;
    }
    emit renameRequested(snapshot_->pupils.value(snapshot_->pupilOf(rowAt(index.row()).source)),
                         value.toString());
    return true;
}

void TallyModel::sort(int column, Qt::SortOrder order) {
    if (column < Date || column > Moyenne) {
        return;
    }
    // Only the order by date and the one shown are kept, to bound the memory.
    std::erase_if(orders_, [column](const auto& entry) {
        return entry.first != SortKey::Date && entry.first != sortKey(column);
    });
    // The same rows in another order: the teacher's selection and current row go with them.
    keepingRows([&] {
        // The rows are kept in ascending order: the other way round, they are only shown from
        // the end.
        if (column != sortColumn_) {
            sortColumn_ = column;
            selectRows();
        }
        sortOrder_ = order;
    });
}

void TallyModel::keepingRows(const std::function<void()>& reorder) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList kept = persistentIndexList();
    // Each row held, by its tally; then one pass over the new order finds them all.
    const auto keyOf = [](TallyRef ref) {
        return (static_cast<std::uint64_t>(ref.source) << 32) | ref.index;
    };
    std::vector<std::uint64_t> held;
    held.reserve(static_cast<std::size_t>(kept.size()));
    std::unordered_map<std::uint64_t, int> newRow;
    for (const QModelIndex& index : kept) {
        held.push_back(keyOf(rowAt(index.row())));
        newRow.emplace(held.back(), -1);
    }
    reorder();
    std::size_t found = 0;
    for (int row = 0; row < rowCount() && found < newRow.size(); ++row) {
        if (const auto at = newRow.find(keyOf(rowAt(row))); at != newRow.end()) {
            at->second = row;
            ++found;
        }
    }
    QModelIndexList moved;
    moved.reserve(kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        const int row = newRow.at(held[static_cast<std::size_t>(i)]);
        moved << (row < 0 ? QModelIndex() : createIndex(row, kept[i].column()));
    }
    changePersistentIndexList(kept, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace bilan
