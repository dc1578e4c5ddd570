// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exportdocument.h"

#include "csvexport.h"
#include "pdfreport.h"
#include "xlsxexport.h"

namespace bilan {

namespace {

ExportedDocument made(const std::optional<QByteArray>& bytes, const char* failure) {
    return bytes ? ExportedDocument{*bytes, {}} : ExportedDocument{{}, QString::fromUtf8(failure)};
}

} // namespace

ExportedDocument exportDocument(ExportFormat format, const Snapshot& snapshot,
                                const std::vector<TallyRef>& chosen, const ClassReport& report) {
    switch (format) {
    case ExportFormat::Csv:
        return {csvBytes(snapshot, chosen, report.locale), {}};
    case ExportFormat::Pdf:
        return made(pdfReport(snapshot, chosen, report), "Qt n'a pas pu le dessiner");
    case ExportFormat::Xlsx:
        if (chosen.size() > xlsxMaxTallies) {
            return {
                {},
                QString::fromUtf8("un classeur ne tient que %L1 lignes de résultats, il y en a %L2")
                    .arg(xlsxMaxTallies)
                    .arg(chosen.size())};
        }
        return made(xlsxBytes(snapshot, chosen, report.overview),
                    "la bibliothèque libxlsxwriter n'a pas pu le faire");
    }
    return {};
}

} // namespace bilan
