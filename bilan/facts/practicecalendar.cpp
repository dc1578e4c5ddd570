// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "practicecalendar.h"

#include "weeks.h"

namespace bilan {

// Lays the period out on whole weeks. Each tally's right and wrong notes are added to the cell of
// its day. Days of the first and last week that fall outside `from`..`to` stay at zero.
PracticeCalendar practiceCalendar(const std::vector<Tally>& tallies, QDate from, QDate to) {
    // `monday` is set before the checks, so an invalid period still returns a calendar with an
    // empty `notes` and no weeks.
    PracticeCalendar calendar{mondayOf(from), from, to, {}};
    if (!from.isValid() || !to.isValid() || to < from) {
        return calendar;
    }
    const qint64 first = calendar.monday.toJulianDay();
    // The count runs to the Sunday after the Monday of `to`. For example, with from on Wednesday
    // the 3rd and to on Tuesday the 9th, monday is the 1st and mondayOf(to) is the 8th, which
    // gives 8 + 7 − 1 = 14 days, or two weeks.
    const qint64 days = mondayOf(to).toJulianDay() + 7 - first;
    calendar.notes.assign(static_cast<std::size_t>(days), 0);
    for (const Tally& tally : tallies) {
        // Only tallies inside the period are counted, so any index used lies within `notes`.
        if (tally.jour >= from.toJulianDay() && tally.jour <= to.toJulianDay()) {
            calendar.notes[static_cast<std::size_t>(tally.jour - first)] +=
                tally.justes + tally.fausses;
        }
    }
    return calendar;
}

// Cuts are by whole exercises of 8 notes. For example, 20 notes are more than 8 but at most 24,
// which gives shade 2.
int calendarShade(int notes) {
    constexpr int exercise = 8; // notes in one exercise
    if (notes <= 0) {
        return 0;
    }
    if (notes <= exercise) {
        return 1;
    }
    if (notes <= 3 * exercise) {
        return 2;
    }
    return notes <= 6 * exercise ? 3 : 4;
}

} // namespace bilan
