#pragma once

#include "snapshot.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace bilan {

// A one-page PDF: the average over time and the totals by clef and level of the chosen
// tallies. False when the file cannot be written.
bool writePdfReport(const QString& path, const Snapshot& snapshot,
                    const std::vector<TallyRef>& chosen, const QLocale& locale);

} // namespace bilan
