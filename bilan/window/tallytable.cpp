// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallytable.h"

#include "tallymodel.h"

#include <QHeaderView>
#include <QTableView>

namespace bilan {

void setUpTallyTable(QTableView* table, TallyModel* model) {
    table->setModel(model);
    table->setSortingEnabled(true);
    table->sortByColumn(TallyModel::Date, Qt::AscendingOrder);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    table->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    // Room for a date and time in any locale's form, at the desktop's font size.
    const QFontMetrics metrics = table->fontMetrics();
    table->setColumnWidth(TallyModel::Date,
                          metrics.horizontalAdvance(QStringLiteral("00/00/0000 00:00:00 PM")) +
                              metrics.averageCharWidth() * 2);
}

} // namespace bilan
