#pragma once

#include "tally.h"

#include <QAbstractTableModel>
#include <QLocale>
#include <QStringList>

#include <vector>

namespace bilan {

// The tallies the filters let through, one row each, sorted by any column.
class TallyModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { Date, Source, Cle, Niveau, Exercices, Justes, Fausses, PourcentJustes, Moyenne };

    explicit TallyModel(QObject* parent = nullptr);

    // `tallies` must outlive the rows; `chosen` indexes it.
    void setRows(const std::vector<Tally>* tallies, std::vector<int> chosen, QStringList labels);
    const std::vector<int>& rows() const { return rows_; } // in the order shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

  private:
    void sortRows();
    double sortKey(const Tally& tally) const;
    QString text(const Tally& tally, int column) const;

    const std::vector<Tally>* tallies_ = nullptr;
    std::vector<int> rows_;
    QStringList labels_;
    QLocale locale_;
    int sortColumn_ = Date;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace bilan
