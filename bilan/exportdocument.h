#pragma once

#include "exportformat.h"
#include "snapshot.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace bilan {

struct ExportedDocument {
    QByteArray bytes;
    QString failure; // why it could not be made, in French; empty when it was
};

// The chosen tallies, in the order chosen, as a document of `format`.
ExportedDocument exportDocument(ExportFormat format, const Snapshot& snapshot,
                                const std::vector<TallyRef>& chosen, const QLocale& locale);

} // namespace bilan
