// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "celltable.h"
#include "exportfailure.h"
#include "snapshot.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bilan {

struct ExportedDocument {
    QByteArray bytes;
    ExportFailure failure; // why it could not be made, without its path; none when it was
};

// The bytes made, or a failure of `kind` when there are none.
ExportedDocument madeDocument(const std::optional<QByteArray>& bytes, ExportFailure::Kind kind);

// Writes `document` at `path`, never over one of `inputs`, as writeOutput() does; `noun` says
// what it is in a failure's sentence. The failure to make it, or to write it.
ExportFailure writeDocument(const ExportedDocument& document, const QString& path,
                            const QString& noun, const QStringList& inputs);

// The chosen tallies, in the order chosen, as CSV with the numbers of `locale`.
ExportedDocument csvDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                             const QLocale& locale);
// The class overview as CSV with the numbers of `locale`; no row when there is none.
ExportedDocument classCsvDocument(const CellTable* classe, const QLocale& locale);
// The chosen tallies as a workbook, with a sheet for `classe` when given.
ExportedDocument workbookDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                  const CellTable* classe);

} // namespace bilan
