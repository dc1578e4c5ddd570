// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tally.h"

#include <QDate>

#include <vector>

namespace bilan {

// One pupil's practice day by day over a period, in whole weeks from Monday to Sunday.
struct PracticeCalendar {
    QDate monday;           // the first week's Monday
    QDate from;             // the period's first day
    QDate to;               // and its last
    std::vector<int> notes; // the notes named on each day from `monday` to the last Sunday

    int weeks() const { return static_cast<int>(notes.size() / 7); }
    QDate day(std::size_t index) const { return monday.addDays(static_cast<qint64>(index)); }
};

// The calendar of `tallies` from `from` to `to`; an empty one when the period is not valid.
PracticeCalendar practiceCalendar(const std::vector<Tally>& tallies, QDate from, QDate to);

// How dark a day's cell is: 0 without a note named, then 1 for an exercise's worth (8 notes)
// or less, 2 up to three exercises, 3 up to six, 4 beyond.
int calendarShade(int notes);

} // namespace bilan
