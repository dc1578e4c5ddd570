// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exporteddocument.h"
#include "exportformat.h"
#include "pdfreport.h"
#include "snapshot.h"

#include <vector>

namespace bilan {

// The chosen tallies, in the order chosen, as a document of `format`; `report` says what a PDF
// covers, and its locale writes the numbers of every format.
ExportedDocument exportDocument(ExportFormat format, const Snapshot& snapshot,
                                const std::vector<TallyRef>& chosen, const ClassReport& report);

} // namespace bilan
