// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporteddocument.h"

#include "csvexport.h"
#include "outputfile.h"
#include "xlsxexport.h"

namespace bilan {

// An absent result becomes empty bytes with a failure of `kind`; the failure has no path yet,
// since writeDocument sets it.
ExportedDocument madeDocument(const std::optional<QByteArray>& bytes, ExportFailure::Kind kind) {
    return bytes ? ExportedDocument{*bytes, {}} : ExportedDocument{{}, {kind}};
}

ExportFailure writeDocument(const ExportedDocument& document, const QString& path,
                            const QString& noun, const QStringList& inputs) {
    // A failure from making the document is kept and nothing is written; otherwise the write's own
    // result is used. Both get the path and noun, so failureSentence can name the file.
    ExportFailure failure =
        document.failure.failed() ? document.failure : writeOutput(path, document.bytes, inputs);
    failure.path = path;
    failure.document = noun;
    return failure;
}

ExportedDocument csvDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                             const QLocale& locale) {
    return {csvBytes(snapshot, chosen, locale), {}};
}

ExportedDocument classCsvDocument(const CellTable* classe, const QLocale& locale) {
    // Without a class overview an empty table is used, so the CSV is the byte-order mark followed
    // by a single empty line.
    return {cellTableCsv(classe != nullptr ? *classe : CellTable{}, locale), {}};
}

ExportedDocument workbookDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                  const CellTable* classe) {
    // The size is checked before any workbook is built, and `count` keeps the number of tallies so
    // the sentence can report it.
    if (chosen.size() > xlsxMaxTallies) {
        return {
            {},
            {ExportFailure::Kind::WorkbookTooLong, {}, {}, 0, static_cast<qint64>(chosen.size())}};
    }
    return madeDocument(xlsxBytes(snapshot, chosen, classe), ExportFailure::Kind::WorkbookNotMade);
}

} // namespace bilan
