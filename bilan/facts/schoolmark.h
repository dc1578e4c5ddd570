// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace bilan {

// The four levels of the French school report, from the weakest.
enum class Maitrise { Insuffisante, Fragile, Satisfaisante, TresBonne };

// The % right, a whole number, from which each level above « Maîtrise insuffisante » starts.
struct Seuils {
    int fragile = 50;
    int satisfaisante = 70;
    int tresBonne = 85;

    // Rising strictly, within 1 to 100.
    bool valid() const;
    bool operator==(const Seuils&) const = default;
};

// « Maîtrise insuffisante » … « Très bonne maîtrise ».
QString maitriseName(Maitrise maitrise);

// The level of a % right; compared as shown, rounded to the unit, so that the level agrees
// with the figure the teacher reads. None without a note named.
std::optional<Maitrise> maitriseOf(std::optional<double> percent, const Seuils& seuils);

// A mark out of 20 as the drill grades: 20 times the notes named right over the notes named.
// None without a note named.
std::optional<double> markOutOf20(std::int64_t justes, std::int64_t fausses);

// What the school report takes of a pupil over the period.
struct SchoolMark {
    std::int64_t justes = 0;
    std::int64_t fausses = 0;
    std::optional<double> percent;
    std::optional<double> mark;
    std::optional<Maitrise> maitrise;
};

SchoolMark schoolMark(std::int64_t justes, std::int64_t fausses, const Seuils& seuils);

// "Sur la période : 74 % de notes justes, soit 14,8 sur 20 ; niveau du livret scolaire :
// maîtrise satisfaisante." for a bulletin; empty without a note named.
QString markSentence(const SchoolMark& mark);

} // namespace bilan
