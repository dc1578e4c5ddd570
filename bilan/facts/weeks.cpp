// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "weeks.h"

#include <set>

namespace bilan {

// dayOfWeek() runs from 1 for Monday to 7 for Sunday, so a Wednesday (3) goes back two days. An
// invalid day gives a null date.
QDate mondayOf(QDate day) {
    return day.isValid() ? day.addDays(1 - day.dayOfWeek()) : QDate();
}

// A period with no end, or one ending today or later, makes today the last day.
QDate lastWeekDay(DateRange period, QDate today) {
    return period.to.isValid() && period.to < today ? period.to : today;
}

WeekSessions weekSessions(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                          QDate monday) {
    // This week is the seven days from `monday`, and last week the seven before. Sets of days make
    // several tallies on one day count once, and tallies outside both weeks are ignored.
    const qint64 thisStart = monday.toJulianDay();
    std::set<int> thisDays;
    std::set<int> lastDays;
    for (const int i : chosen) {
        const qint64 jour = tallies[i].jour;
        if (jour >= thisStart && jour < thisStart + 7) {
            thisDays.insert(tallies[i].jour);
        } else if (jour >= thisStart - 7 && jour < thisStart) {
            lastDays.insert(tallies[i].jour);
        }
    }
    return {static_cast<int>(thisDays.size()), static_cast<int>(lastDays.size())};
}

} // namespace bilan
