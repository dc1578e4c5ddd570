// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QTableView;

namespace bilan {

class TallyModel;

// A table of sessions as every page shows one: sorted by date, a row chosen whole, its dates
// whole, a pupil renamed in place with F2 or a double click.
void setUpTallyTable(QTableView* table, TallyModel* model);

} // namespace bilan
