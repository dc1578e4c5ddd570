// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "periods.h"
#include "tally.h"

#include <QDate>
#include <QString>

#include <vector>

namespace bilan {

// A class's weekly aim: so many sessions (days with a tally) a week, optionally in one clef,
// at one level or a harder one, and with a % right over the week's notes that count.
struct Objectif {
    int seances = 0;  // 0: no aim
    int cle = -1;     // -1: any clef
    int niveau = -1;  // a drill level (1, 2, 3, 5, 7); -1: any
    int pourcent = 0; // a whole % right, 1 to 100; 0: none asked

    bool set() const { return seances > 0; }
    bool operator==(const Objectif&) const = default;
};

// How many weeks met the aim among those counted.
struct GoalWeeks {
    int met = 0;
    int counted = 0;
};

// The weeks from `span.from`'s to `span.to`'s, among `tallies[i]` for each i in `chosen`. The
// week holding `today` is not over: it counts once met, and is not yet missed. Nothing without
// an aim or a span.
GoalWeeks goalWeeks(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                    const Objectif& objectif, DateRange span, QDate today);

// "2 séances par semaine en clé de SOL, au niveau Moyen ou plus difficile, avec au moins 70 %
// de notes justes"; empty without an aim.
QString objectifText(const Objectif& objectif);

// "Objectif de la classe : 2 séances par semaine ; atteint 12 semaines sur 30." for a bulletin;
// empty without an aim.
QString goalSentence(const Objectif& objectif, GoalWeeks weeks);

} // namespace bilan
