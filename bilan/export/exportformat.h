// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exportname.h"

#include <array>
#include <cstddef>

namespace bilan {

enum class ExportFormat { Csv, Pdf, Xlsx, ClasseCsv };

// What the command line and the window call each kind of export; texts in UTF-8.
struct ExportKind {
    ExportFormat format;
    const char* option; // on the command line
    const char* noun;   // "le fichier CSV …"
    const char* menuText;
    DocumentName name; // the name the save dialog suggests
};

constexpr std::array exportKinds{
    ExportKind{ExportFormat::Csv, "--csv", "CSV", "Exporter en &CSV…", bilanCsv},
    ExportKind{ExportFormat::Pdf, "--pdf", "PDF", "Exporter en &PDF…", bilanPdf},
    ExportKind{ExportFormat::Xlsx, "--xlsx", "classeur", "Exporter en c&lasseur (.xlsx)…",
               bilanXlsx},
    ExportKind{ExportFormat::ClasseCsv, "--classe-csv", "CSV de la classe",
               "Exporter la &vue de la classe en CSV…", classeCsv},
};

// The rows follow the enumeration, so that a format finds its row by its value.
constexpr bool inEnumerationOrder() {
    for (std::size_t i = 0; i < exportKinds.size(); ++i) {
        if (static_cast<std::size_t>(exportKinds[i].format) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inEnumerationOrder());

constexpr const ExportKind& exportKind(ExportFormat format) {
    return exportKinds[static_cast<std::size_t>(format)];
}

} // namespace bilan
