// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frenchtext.h"
#include "levelstanding.h"
#include "progress.h"
#include "tallyfilter.h"

#include <QString>

namespace bilan {

// The words of the printed reports, in plain French for a teacher or a family.

// "Léa a fait 47 exercices en 12 séances, du 5 septembre au 14 décembre 2025."
QString activitySentence(const QString& pupil, const PupilProgress& progress);
// "En septembre : 62 % de notes justes ; en décembre : 81 %."; empty without a note named.
QString monthsSentence(const PupilProgress& progress);

// "Facile" when reached, "en cours : Facile" when practised but not yet reached,
// "pas encore de notes" when no note was named.
QString levelText(const LevelStanding& standing);
// The rule of `levelStanding` in a sentence for the family.
QString levelRuleSentence();

// The clef, level and period a filter keeps, as a report's heading states them; an open period
// reads as the days from `first` to `last`, those of the tallies shown.
QString filterText(const TallyFilter& filter, QDate first, QDate last);

} // namespace bilan
