// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snapshot.h"

#include "classaims.h"
#include "periods.h"
#include "tables.h"
#include "tally.h"
#include "weeks.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bilan {

// A pupil is marked as having stopped after this many days without a session.
constexpr int daysBeforeStale = 14;
// A level counts as reached at this % right over at least this many notes, three exercises'
// worth, so that one lucky exercise is not enough.
constexpr double reachedPercent = 80;
constexpr std::int64_t reachedNotes = 24;
// The days at each end of the period whose % right are compared.
constexpr int comparedDays = 28;
// A % right cell is red under the first, green from the second.
constexpr double lowPercent = 60;
constexpr double highPercent = reachedPercent;

enum class Shade { None, Low, Middle, High };

// The colour class of a % right; None without one.
Shade shadeOf(std::optional<double> percent);

// What the class overview shows of one pupil.
struct PupilRow {
    std::int64_t exercises = 0; // questions summed
    int sessions = 0;           // days with at least one tally
    QDate lastSession;          // null without a session
    bool stale = true;          // no session, or none in the `daysBeforeStale` days up to today
    int cle = -1;               // the latest tally's clef; -1 without a tally
    int niveau = -1; // the hardest level reached in that clef, in the drill's order; -1 for none
    std::optional<double> firstWeeks; // % right over the first `comparedDays` of the span
    std::optional<double> lastWeeks;  // % right over its last `comparedDays`
    std::optional<double> change;     // lastWeeks - firstWeeks, in points
    std::array<std::optional<double>, drill::cles.size()> perClef; // % right by clef
    WeekSessions week; // this week's and last week's sessions
    GoalWeeks goal;    // the weeks the class's aim was met
    SchoolMark mark;   // over the period, for the school report
};

// The days compared: `period` with an open end taken from the dates of the chosen tallies,
// and its end no later than `today`.
DateRange comparedSpan(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                       DateRange period, QDate today);

// One pupil's row from `tallies[i]` for each i in `chosen`, in any order; `span` as given by
// `comparedSpan`. Its weeks are left to `classOverview`.
PupilRow overviewRow(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                     DateRange span, QDate today, const Seuils& seuils = {});

// One row per pupil, pupil `pupilOfSource[tally.source]` (0 to `pupils` - 1), all compared
// over the same span so that the rows can be compared, and their weeks counted up to
// `lastWeekDay`.
std::vector<PupilRow> classOverview(const std::vector<Tally>& tallies,
                                    const std::vector<int>& chosen,
                                    const std::vector<int>& pupilOfSource, int pupils,
                                    DateRange period, QDate today, const ClassAims& aims = {});

// The rows of `classOverview` for the pupils of `snapshot`, from its tallies `chosen`.
std::vector<PupilRow> snapshotOverview(const Snapshot& snapshot,
                                       const std::vector<TallyRef>& chosen, DateRange period,
                                       QDate today, const ClassAims& aims = {});

} // namespace bilan
