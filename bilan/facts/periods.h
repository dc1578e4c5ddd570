// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <string_view>

namespace bilan {

enum class PeriodPreset { Trimestre1, Trimestre2, Trimestre3, CeMois, TrenteJours, AnneeScolaire };

// One preset's fixed facts: its key in a class file and its label in the view.
struct PeriodRow {
    PeriodPreset preset;
    std::string_view key;
    std::string_view label;
};

constexpr std::array<PeriodRow, 6> periodRows{{
    {PeriodPreset::Trimestre1, "trimestre1", "1er trimestre"},
    {PeriodPreset::Trimestre2, "trimestre2", "2e trimestre"},
    {PeriodPreset::Trimestre3, "trimestre3", "3e trimestre"},
    {PeriodPreset::CeMois, "mois", "Ce mois-ci"},
    {PeriodPreset::TrenteJours, "30jours", "30 derniers jours"},
    {PeriodPreset::AnneeScolaire, "annee", "Année scolaire"},
}};

// Both days included.
struct DateRange {
    QDate from;
    QDate to;
};

// The days of `preset` seen from `today`: the terms and the year are those of the school year
// holding `today` (September 1 to August 31); the last 30 days end with `today`.
DateRange periodRange(PeriodPreset preset, QDate today);

// The preset whose key is `key`; none for an unknown key.
std::optional<PeriodPreset> presetOfKey(std::string_view key);

// The row of `preset`.
const PeriodRow& periodRow(PeriodPreset preset);

} // namespace bilan
