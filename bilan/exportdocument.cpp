#include "exportdocument.h"

#include "csvexport.h"
#include "pdfreport.h"

namespace bilan {

std::optional<QByteArray> exportDocument(ExportFormat format, const std::vector<Tally>& tallies,
                                         const std::vector<int>& chosen,
                                         const QStringList& sourceLabels, const QLocale& locale) {
    switch (format) {
    case ExportFormat::Csv:
        return csvBytes(tallies, chosen, sourceLabels, locale);
    case ExportFormat::Pdf:
        return pdfReport(tallies, chosen, sourceLabels, locale);
    }
    return std::nullopt;
}

} // namespace bilan
