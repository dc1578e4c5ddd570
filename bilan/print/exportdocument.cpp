// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportdocument.h"

namespace bilan {

// Each format takes only the part of the report it uses: the locale for CSV, the whole report for
// PDF, the overview for XLSX, and both overview and locale for the class CSV. A PDF that pdfReport
// cannot produce becomes a ReportNotDrawn failure.
ExportedDocument exportDocument(ExportFormat format, const Snapshot& snapshot,
                                const std::vector<TallyRef>& chosen, const ClassReport& report) {
    switch (format) {
    case ExportFormat::Csv:
        return csvDocument(snapshot, chosen, report.locale);
    case ExportFormat::Pdf:
        return madeDocument(pdfReport(snapshot, chosen, report),
                            ExportFailure::Kind::ReportNotDrawn);
    case ExportFormat::Xlsx:
        return workbookDocument(snapshot, chosen, report.overview);
    case ExportFormat::ClasseCsv:
        return classCsvDocument(report.overview, report.locale);
    }
    // Reached only for a value outside the listed formats; it yields a default-constructed
    // document.
    return {};
}

} // namespace bilan
