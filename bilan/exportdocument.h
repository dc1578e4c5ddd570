#pragma once

#include "exportformat.h"
#include "tally.h"

#include <QByteArray>
#include <QLocale>
#include <QStringList>

#include <optional>
#include <vector>

namespace bilan {

// The chosen tallies, in the order chosen, as a document of `format`; nothing when it could
// not be made.
std::optional<QByteArray> exportDocument(ExportFormat format, const std::vector<Tally>& tallies,
                                         const std::vector<int>& chosen,
                                         const QStringList& sourceLabels, const QLocale& locale);

} // namespace bilan
