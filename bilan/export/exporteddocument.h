// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celltable.h"
#include "snapshot.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace bilan {

struct ExportedDocument {
    QByteArray bytes;
    QString failure; // why it could not be made, in French; empty when it was
};

// The bytes made, or `failure` when there are none.
ExportedDocument madeDocument(const std::optional<QByteArray>& bytes, const char* failure);

// The chosen tallies, in the order chosen, as CSV with the numbers of `locale`.
ExportedDocument csvDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                             const QLocale& locale);
// The chosen tallies as a workbook, with a sheet for `classe` when given.
ExportedDocument workbookDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                  const CellTable* classe);

} // namespace bilan
