// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "periods.h"

#include <QStringList>

#include <algorithm>

namespace bilan {

// A preset tied to a division gives one term from `termsOf`. When the school follows the other
// division, a calendar of that division with no days of its own is used instead.
DateRange periodRange(PeriodPreset preset, int schoolYear, QDate today,
                      const SchoolCalendar& calendar) {
    const PeriodRow& row = periodRow(preset);
    if (row.division) {
        SchoolCalendar cut = calendar;
        if (cut.division != *row.division) {
            // A term of the other division than the school's has only the calendar's days.
            cut = SchoolCalendar{*row.division, {}};
        }
        return termsOf(cut, schoolYear)[static_cast<std::size_t>(row.term)];
    }
    switch (preset) {
    case PeriodPreset::CeMois: {
        // One month added, minus one day, lands on the month's last day whatever its length.
        const QDate first(today.year(), today.month(), 1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    case PeriodPreset::TrenteJours:
        // Thirty days counting today: today - 29 through today.
        return {today.addDays(-29), today};
    default: {
        // From September 1, or the first term's first day when the school starts earlier.
        const std::vector<DateRange> terms = termsOf(calendar, schoolYear);
        const DateRange year = calendarYear(schoolYear);
        return {std::min(year.from, terms.front().from), year.to};
    }
    }
}

bool followsSchoolYear(PeriodPreset preset) {
    return preset != PeriodPreset::CeMois && preset != PeriodPreset::TrenteJours;
}

// The wanted year is used only when it is among `years` (`binary_search` needs them sorted
// ascending). Otherwise the last of `years` is used, or, with no years, the school year of today.
int schoolYearFor(std::optional<int> wanted, const std::vector<int>& years, QDate today) {
    if (wanted && std::binary_search(years.begin(), years.end(), *wanted)) {
        return *wanted;
    }
    return years.empty() ? schoolYearOf(today) : years.back();
}

SeenPeriod seenPeriod(PeriodPreset preset, QDate savedFrom, const std::vector<int>& years,
                      QDate today, const SchoolCalendar& calendar) {
    // An invalid saved date wants no year, so the latest known year, or today's, is used.
    const int year = schoolYearFor(
        savedFrom.isValid() ? std::optional(schoolYearOf(savedFrom)) : std::nullopt, years, today);
    return {year, periodRange(preset, year, today, calendar)};
}

std::optional<PeriodPreset> presetOfKey(std::string_view key) {
    // Matches the key exactly against each row's key, in table order; an unknown key gives
    // nothing.
    const auto found = std::find_if(periodRows.begin(), periodRows.end(),
                                    [key](const PeriodRow& row) { return row.key == key; });
    if (found == periodRows.end()) {
        return std::nullopt;
    }
    return found->preset;
}

const PeriodRow& periodRow(PeriodPreset preset) {
    // The first row of `periodRows` with this preset.
    return *std::find_if(periodRows.begin(), periodRows.end(),
                         [preset](const PeriodRow& row) { return row.preset == preset; });
}

QString presetKeys() {
    // Every preset key in table order, joined by ", ".
    QStringList keys;
    for (const PeriodRow& row : periodRows) {
        keys << QString::fromUtf8(row.key.data(), static_cast<qsizetype>(row.key.size()));
    }
    return keys.join(QStringLiteral(", "));
}

} // namespace bilan
