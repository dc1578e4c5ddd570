// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "snapshot.h"

#include <QDate>

#include <optional>
#include <vector>

namespace bilan {

// What the view shows: -1 (or a null date) leaves that criterion open. A class file keeps its
// clef, level and period; the pupils chosen are the view's own.
struct TallyFilter {
    int pupil = -1; // an index into the snapshot's pupils
    int cle = -1;
    int niveau = -1;
    QDate from;
    QDate to;
    // When not empty, only the sources set here (by index): the pupils chosen in the overview.
    std::vector<bool> sources;
    // The preset that gave `from` and `to`, their days computed again on the day a class opens;
    // none for days of the teacher's own.
    std::optional<PeriodPreset> period;

    bool operator==(const TallyFilter&) const = default;
    bool accepts(const Tally& tally) const; // by clef, level and day: the pupil left to select()
    // The tallies of `order` accepted, of the pupil chosen, in that order.
    std::vector<TallyRef> select(const Snapshot& snapshot,
                                 const std::vector<TallyRef>& order) const;
};

} // namespace bilan
