// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "tally.h"

#include <QDate>

#include <vector>

namespace bilan {

// Weeks run from Monday 00:00 to Sunday 23:59:59, local time, as the tallies' dates are.

// The Monday that starts the week of `day`.
QDate mondayOf(QDate day);

// The last day of the weeks a view covers, the one that makes « this week »: the period's
// end when it ended before today, else today, whenever the last session was.
QDate lastWeekDay(DateRange period, QDate today);

// Sessions, days with at least one tally, in this week and the one before.
struct WeekSessions {
    int thisWeek = 0;
    int lastWeek = 0;
};

// Among `tallies[i]` for each i in `chosen`; `monday` starts this week.
WeekSessions weekSessions(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                          QDate monday);

} // namespace bilan
