// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporteddocument.h"

#include "csvexport.h"
#include "xlsxexport.h"

namespace bilan {

ExportedDocument madeDocument(const std::optional<QByteArray>& bytes, const char* failure) {
    return bytes ? ExportedDocument{*bytes, {}} : ExportedDocument{{}, QString::fromUtf8(failure)};
}

ExportedDocument csvDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                             const QLocale& locale) {
    return {csvBytes(snapshot, chosen, locale), {}};
}

ExportedDocument workbookDocument(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                  const CellTable* classe) {
    if (chosen.size() > xlsxMaxTallies) {
        return {{},
                QString::fromUtf8("un classeur ne tient que %L1 lignes de résultats, il y en a %L2")
                    .arg(xlsxMaxTallies)
                    .arg(chosen.size())};
    }
    return madeDocument(xlsxBytes(snapshot, chosen, classe),
                        "la bibliothèque libxlsxwriter n'a pas pu le faire");
}

} // namespace bilan
