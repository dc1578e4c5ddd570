// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress.h"
#include "tallyfilter.h"

#include <QLocale>
#include <QString>

namespace bilan {

// The words of the printed reports, in plain French for a teacher or a family.

// "1 séance", "12 séances"
QString countText(qint64 count, const char* singular, const char* plural);
QString percentText(double percent, const QLocale& locale); // "62 %", rounded
// Dates in words are French whatever the system's language, as every word of the reports is.
QString dayText(QDate date, bool withYear);   // "1er septembre 2025"
QString monthText(QDate date, bool withYear); // "septembre 2025"
// "du 5 septembre au 14 décembre 2025", "le 5 septembre 2025"; the year once when both share it.
QString periodText(QDate from, QDate to);

// "Léa a fait 47 exercices en 12 séances, du 5 septembre au 14 décembre 2025."
QString activitySentence(const QString& pupil, const PupilProgress& progress);
// "En septembre : 62 % de notes justes ; en décembre : 81 %."; empty without a note named.
QString monthsSentence(const PupilProgress& progress, const QLocale& locale);

// The clef, level and period a filter keeps, as a report's heading states them; an open period
// reads as the days from `first` to `last`, those of the tallies shown.
QString filterText(const TallyFilter& filter, QDate first, QDate last);

} // namespace bilan
