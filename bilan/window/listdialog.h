// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace bilan {

// Shows `lines` in a list that scrolls, below `summary` when there is one, and waits for the
// dialog to close: however many lines there are, the dialog keeps its size.
void showList(QWidget* parent, const QString& title, const QString& summary,
              const QStringList& lines);

} // namespace bilan
