// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snapshot.h"

#include "levelstanding.h"
#include "periods.h"
#include "tables.h"
#include "tally.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bilan {

// A pupil is marked as having stopped after this many days without a session.
constexpr int daysBeforeStale = 14;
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
    // The day the last session is judged against: the period's end, or today when the period
    // runs to today.
    QDate judgedOn;
    bool stale = true;    // no session, or none in the `daysBeforeStale` days up to `judgedOn`
    int cle = -1;         // the latest tally's clef; -1 without a tally
    LevelStanding niveau; // in that clef
    // % right over the pupil's own first `comparedDays`, from their first tally chosen: a pupil
    // who arrived late, or came to a clef late, is compared from their start.
    std::optional<double> firstWeeks;
    std::optional<double> lastWeeks; // % right over the class's last `comparedDays` of work
    // lastWeeks - firstWeeks, in points; none when the two stretches overlap, as they then
    // tell no progress.
    std::optional<double> change;
    std::array<std::optional<double>, drill::cles.size()> perClef; // % right by clef
};

// The last day of the last weeks compared: that of the chosen tallies (the end of `period`
// without any), and no later than `today`.
QDate comparedEnd(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                  DateRange period, QDate today);

// The day a last session is judged against: the end of `period`, or `today` when the period
// is open or runs past today.
QDate judgementDay(DateRange period, QDate today);

// One pupil's row from `tallies[i]` for each i in `chosen`, in any order; `lastDay` as given by
// `comparedEnd`, `judgedOn` by `judgementDay`.
PupilRow overviewRow(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                     QDate lastDay, QDate judgedOn);

// One row per pupil, pupil `pupilOfSource[tally.source]` (0 to `pupils` - 1), their last weeks
// the same days so that the rows can be compared.
std::vector<PupilRow> classOverview(const std::vector<Tally>& tallies,
                                    const std::vector<int>& chosen,
                                    const std::vector<int>& pupilOfSource, int pupils,
                                    DateRange period, QDate today);

// The rows of `classOverview` for the pupils of `snapshot`, from its tallies `chosen`.
std::vector<PupilRow> snapshotOverview(const Snapshot& snapshot,
                                       const std::vector<TallyRef>& chosen, DateRange period,
                                       QDate today);

} // namespace bilan
