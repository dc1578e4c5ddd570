#pragma once

#include "tally.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace bilan {

// A one-page PDF: the average over time and the totals by clef and level of the chosen
// tallies. False when the file cannot be written.
bool writePdfReport(const QString& path, const std::vector<Tally>& tallies,
                    const std::vector<int>& chosen, const QStringList& sourceLabels,
                    const QLocale& locale);

} // namespace bilan
