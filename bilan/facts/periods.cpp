// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "periods.h"

#include <algorithm>

namespace bilan {

namespace {

constexpr int schoolYearFirstMonth = 9;

// The calendar year in which the school year holding `today` began.
int schoolYearStart(QDate today) {
    return today.month() >= schoolYearFirstMonth ? today.year() : today.year() - 1;
}

// `count` whole months from the first day `first`.
DateRange months(QDate first, int count) {
    return {first, first.addMonths(count).addDays(-1)};
}

} // namespace

DateRange periodRange(PeriodPreset preset, QDate today) {
    const int start = schoolYearStart(today);
    switch (preset) {
    case PeriodPreset::Trimestre1:
        return months(QDate(start, schoolYearFirstMonth, 1), 4);
    case PeriodPreset::Trimestre2:
        return months(QDate(start + 1, 1, 1), 3);
    case PeriodPreset::Trimestre3:
        return months(QDate(start + 1, 4, 1), 4);
    case PeriodPreset::CeMois:
        return months(QDate(today.year(), today.month(), 1), 1);
    case PeriodPreset::TrenteJours:
        return {today.addDays(-29), today};
    case PeriodPreset::AnneeScolaire:
        return months(QDate(start, schoolYearFirstMonth, 1), 12);
    }
    return {};
}

std::optional<PeriodPreset> presetOfKey(std::string_view key) {
    const auto found = std::find_if(periodRows.begin(), periodRows.end(),
                                    [key](const PeriodRow& row) { return row.key == key; });
    if (found == periodRows.end()) {
        return std::nullopt;
    }
    return found->preset;
}

const PeriodRow& periodRow(PeriodPreset preset) {
    return *std::find_if(periodRows.begin(), periodRows.end(),
                         [preset](const PeriodRow& row) { return row.preset == preset; });
}

} // namespace bilan
