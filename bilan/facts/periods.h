// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "schoolterms.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace bilan {

enum class PeriodPreset {
    Trimestre1,
    Trimestre2,
    Trimestre3,
    Semestre1,
    Semestre2,
    CeMois,
    TrenteJours,
    AnneeScolaire
};

// One preset's fixed facts: its key in a class file and on the command line, its label in the
// view, and the term it stands for (-1 for none).
struct PeriodRow {
    PeriodPreset preset;
    std::string_view key;
    std::string_view label;
    int term;
    std::optional<Division> division; // of its term; none for the presets of every school
};

constexpr std::array<PeriodRow, 8> periodRows{{
    {PeriodPreset::Trimestre1, "trimestre1", "1er trimestre", 0, Division::Trimestres},
    {PeriodPreset::Trimestre2, "trimestre2", "2e trimestre", 1, Division::Trimestres},
    {PeriodPreset::Trimestre3, "trimestre3", "3e trimestre", 2, Division::Trimestres},
    {PeriodPreset::Semestre1, "semestre1", "1er semestre", 0, Division::Semestres},
    {PeriodPreset::Semestre2, "semestre2", "2e semestre", 1, Division::Semestres},
    {PeriodPreset::CeMois, "mois", "Ce mois-ci", -1, std::nullopt},
    {PeriodPreset::TrenteJours, "30jours", "30 derniers jours", -1, std::nullopt},
    {PeriodPreset::AnneeScolaire, "annee", "Année scolaire", -1, std::nullopt},
}};

// The days of `preset`: a term and the year are those of school year `schoolYear` (the
// calendar year it begins in), dated as `calendar` has them for that year, else by the
// calendar's blocks; this month and the last 30 days are seen from `today`.
DateRange periodRange(PeriodPreset preset, int schoolYear, QDate today,
                      const SchoolCalendar& calendar = {});

// Whether the days of `preset` depend on the school year chosen.
bool followsSchoolYear(PeriodPreset preset);

// The school year a preset is seen in: `wanted` when the data covers it, else the latest school
// year the data covers (`years`, ascending), else that of `today`.
int schoolYearFor(std::optional<int> wanted, const std::vector<int>& years, QDate today);

// A preset as a class or a command line gives it, with the school year it is seen in.
struct SeenPeriod {
    int schoolYear = 0;
    DateRange days;
};
// `preset` seen in the school year of `savedFrom` (the first day it had when saved; null when
// none was) if the data covers it (`years`, ascending), else in the latest year they cover.
SeenPeriod seenPeriod(PeriodPreset preset, QDate savedFrom, const std::vector<int>& years,
                      QDate today, const SchoolCalendar& calendar);

// The preset whose key is `key`; none for an unknown key.
std::optional<PeriodPreset> presetOfKey(std::string_view key);

// The row of `preset`.
const PeriodRow& periodRow(PeriodPreset preset);

// The keys of every preset, "trimestre1, trimestre2…", as a sentence lists them.
QString presetKeys();

} // namespace bilan
