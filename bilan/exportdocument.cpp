/*
 * Turns the chosen tallies into the bytes of one format or, when that cannot be done, a reason in
 * French. CSV always gives bytes; PDF and XLSX give an optional result, which made() turns into
 * either bytes or a reason.
 */
#include "exportdocument.h"

#include "csvexport.h"
#include "pdfreport.h"
#include "xlsxexport.h"

namespace bilan {

namespace {

// With bytes, the failure text is empty; without them, the bytes are empty and the failure text is
// set.
ExportedDocument made(const std::optional<QByteArray>& bytes, const char* failure) {
    return bytes ? ExportedDocument{*bytes, {}} : ExportedDocument{{}, QString::fromUtf8(failure)};
}

} // namespace

ExportedDocument exportDocument(ExportFormat format, const std::vector<Tally>& tallies,
                                const std::vector<int>& chosen, const QStringList& sourceLabels,
                                const QLocale& locale) {
    switch (format) {
    case ExportFormat::Csv:
        return {csvBytes(tallies, chosen, sourceLabels, locale), {}};
    case ExportFormat::Pdf:
        return made(pdfReport(tallies, chosen, sourceLabels, locale), "Qt n'a pas pu le dessiner");
    case ExportFormat::Xlsx:
        // Checked here as well as in the workbook code, so that the reason can give both the limit
        // and the count, grouped by %L.
        if (chosen.size() > xlsxMaxTallies) {
            return {
                {},
                QString::fromUtf8("un classeur ne tient que %L1 lignes de résultats, il y en a %L2")
                    .arg(xlsxMaxTallies)
                    .arg(chosen.size())};
        }
        return made(xlsxBytes(tallies, chosen, sourceLabels),
                    "la bibliothèque libxlsxwriter n'a pas pu le faire");
    }
    // A format outside the listed cases gives empty bytes and no failure text.
    return {};
}

} // namespace bilan
