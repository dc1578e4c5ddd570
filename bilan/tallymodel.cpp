/*
 * Shows tallies owned elsewhere as a Qt table, one row per index in rows_. setRows and sort both
 * reset the model around sortRows. It orders rows by date and then, for any other column, stably
 * by that column's key, so equal keys stay in date order; descending reverses the whole. data
 * formats each cell through text, with the shared helpers and locale_.
 */
#include "tallymodel.h"

#include "tallytext.h"
#include "timestamp.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace bilan {

TallyModel::TallyModel(QObject* parent) : QAbstractTableModel(parent) {}

void TallyModel::setRows(const std::vector<Tally>* tallies, std::vector<int> chosen,
                         QStringList labels) {
    beginResetModel();
    // Only the pointer is kept: the vector must outlive the model's use of it.
    tallies_ = tallies;
    rows_ = std::move(chosen);
    labels_ = std::move(labels);
    sortRows();
    endResetModel();
}

int TallyModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TallyModel::columnCount(const QModelIndex& parent) const {
    // Moyenne is the last column, so this counts all nine.
    return parent.isValid() ? 0 : Moyenne + 1;
}

QString TallyModel::text(const Tally& t, int column) const {
    switch (column) {
    case Date:
        return results::timestamp(locale_, t.wallClock());
    case Source:
        return labels_.value(t.source);
    case Cle:
        return clefName(t.cle);
    case Niveau:
        return levelName(t.niveau);
    case Exercices:
        return QString::number(t.questions);
    case Justes:
        return QString::number(t.justes);
    case Fausses:
        return QString::number(t.fausses);
    case PourcentJustes: {
        const auto percent = percentRight(t);
        return percent ? decimalText(*percent, locale_, 1) : QString();
    }
    case Moyenne:
        // A negative decimal count asks decimalText for the shortest form.
        return t.graded() ? decimalText(t.note, locale_, -1) : QStringLiteral("Pas de notation");
    }
    return {};
}

QVariant TallyModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return text((*tallies_)[rows_[index.row()]], index.column());
    }
    // Columns from Exercices on hold numbers, aligned right.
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
        QStringLiteral("Date"),    QStringLiteral("Source"),    QString::fromUtf8("Clé"),
        QStringLiteral("Niveau"),  QStringLiteral("Exercices"), QStringLiteral("Justes"),
        QStringLiteral("Fausses"), QStringLiteral("% justes"),  QStringLiteral("Moyenne")};
    // A section past the titles gives an empty string.
    return titles.value(section);
}

void TallyModel::sort(int column, Qt::SortOrder order) {
    beginResetModel();
    sortColumn_ = column;
    sortOrder_ = order;
    sortRows();
    endResetModel();
}

// The value a column sorts by; a tally without a grade sorts below every grade.
double TallyModel::sortKey(const Tally& t) const {
    // Date is never keyed here: sortRows skips this step for it.
    switch (sortColumn_) {
    case Source:
        return t.source;
    case Cle:
        return t.cle;
    case Niveau:
        return t.niveau;
    case Exercices:
        return t.questions;
    case Justes:
        return t.justes;
    case Fausses:
        return t.fausses;
    case PourcentJustes:
        // -1 lies below every percentage from 0 to 100, so rows without notes come first in
        // ascending order.
        return percentRight(t).value_or(-1);
    case Moyenne:
        return t.graded() ? t.note : -1;
    default:
        return 0;
    }
}

void TallyModel::sortRows() {
    if (tallies_ == nullptr) {
        return;
    }
    const std::vector<Tally>& all = *tallies_;
    // By date first, which a single file mostly is already; other columns keep it for ties.
    const auto earlier = [&all](int a, int b) {
        // Source and line settle ties between tallies of the same second.
        return std::tie(all[a].jour, all[a].secondes, all[a].source, all[a].ligne) <
               std::tie(all[b].jour, all[b].secondes, all[b].source, all[b].ligne);
    };
    // The check alone is linear, so rows already in date order skip the sort.
    if (!std::is_sorted(rows_.begin(), rows_.end(), earlier)) {
        std::sort(rows_.begin(), rows_.end(), earlier);
    }
    if (sortColumn_ != Date) {
        std::vector<std::pair<double, int>> keyed;
        keyed.reserve(rows_.size());
        for (const int i : rows_) {
            keyed.emplace_back(sortKey(all[i]), i);
        }
        // Stable, so rows with equal keys keep the date order just set.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::transform(keyed.begin(), keyed.end(), rows_.begin(),
                       [](const auto& k) { return k.second; });
    }
    if (sortOrder_ == Qt::DescendingOrder) {
        // Reversing also reverses ties, so descending puts the latest of equal rows first.
        std::reverse(rows_.begin(), rows_.end());
    }
}

} // namespace bilan
