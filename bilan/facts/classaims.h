// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "schoolmark.h"
#include "weeklygoal.h"

namespace bilan {

// What the teacher sets for a class and its class file keeps: the thresholds of the school
// report's levels and the weekly aim.
struct ClassAims {
    Seuils seuils;
    Objectif objectif;
    bool operator==(const ClassAims&) const = default;
};

} // namespace bilan
