#pragma once

#include "snapshot.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bilan {

// A one-page PDF: the average over time and the totals by clef and level of the chosen
// tallies. Nothing when Qt could not draw it.
std::optional<QByteArray> pdfReport(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                    const QLocale& locale);

} // namespace bilan
