// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMap>
#include <QString>

class QWidget;

namespace bilan {

struct Snapshot;

// Asks the teacher, for each file of `snapshot` whose dates read equally well in several forms,
// which form it was written in. The forms changed, by the file's path (an index into
// `allDateForms()`); none when the teacher cancelled.
QMap<QString, int> chooseDateForms(const Snapshot& snapshot, QWidget* parent);

} // namespace bilan
