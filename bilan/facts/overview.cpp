// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview.h"

#include <numeric>

#include "summary.h"

#include <algorithm>
#include <unordered_set>

namespace bilan {

namespace {

// Strictly later by day, then by second within the day; two tallies at the same instant give false
// both ways.
bool later(const Tally& a, const Tally& b) {
    return a.jour != b.jour ? a.jour > b.jour : a.secondes > b.secondes;
}

} // namespace

// Under `lowPercent` is Low, from `highPercent` up is High: 59.9 gives Low, 60 gives Middle, 80
// gives High.
Shade shadeOf(std::optional<double> percent) {
    if (!percent) {
        return Shade::None;
    }
    if (*percent < lowPercent) {
        return Shade::Low;
    }
    return *percent >= highPercent ? Shade::High : Shade::Middle;
}

QDate comparedEnd(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                  DateRange period, QDate today) {
    // The class's last day of work rather than the period's end: a past term or school year
    // ends in holidays, whose weeks would compare nothing.
    QDate end = period.to;
    // The latest day among the chosen tallies replaces the period's end; with none chosen and an
    // open period the end stays null, and today is then used.
    if (!chosen.empty()) {
        end = tallies[*std::max_element(chosen.begin(), chosen.end(), [&](int a, int b) {
                  return tallies[a].jour < tallies[b].jour;
              })].date();
    }
    return end.isNull() || end > today ? today : end;
}

// Gathers every figure of one pupil in a single pass over their tallies, then sets the level from
// the latest clef and the school mark from all clefs together.
PupilRow overviewRow(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                     QDate lastDay, QDate judgedOn, const Seuils& seuils) {
    PupilRow row;
    row.judgedOn = judgedOn;
    std::unordered_set<int> days;
    std::array<Totals, drill::cles.size()> byClef{};
    Totals first;
    Totals last;
    const Tally* latest = nullptr;
    // The pupil's first window starts on their own earliest tally: from day J it covers J to J +
    // 27. Without any tally, `firstEnd` is 0 and the loop never runs.
    const auto earliest = std::min_element(chosen.begin(), chosen.end(), [&](int a, int b) {
        return tallies[a].jour < tallies[b].jour;
    });
    const qint64 firstEnd =
        earliest == chosen.end() ? 0 : qint64{tallies[*earliest].jour} + comparedDays - 1;
    // The last window is the 28 days ending on `lastDay`, the same for every pupil of the class.
    const qint64 lastStart = lastDay.toJulianDay() - comparedDays + 1;
    for (const int i : chosen) {
        const Tally& tally = tallies[i];
        row.exercises += tally.questions;
        days.insert(tally.jour);
        byClef[tally.cle].add(tally);
        if (tally.jour <= firstEnd) {
            first.add(tally);
        }
        if (tally.jour <= lastDay.toJulianDay() && tally.jour >= lastStart) {
            last.add(tally);
        }
        // `!later` lets a tally at the same instant replace the one held, so the last of equal
        // tallies in `chosen` wins.
        if (latest == nullptr || !later(*latest, tally)) {
            latest = &tally;
        }
    }
    row.sessions = static_cast<int>(days.size());
    if (latest != nullptr) {
        row.lastSession = latest->date();
        // Stale only past `daysBeforeStale`: 14 days without a session is not stale, 15 is. With
        // no tally, the default `true` stays.
        row.stale = row.lastSession.daysTo(judgedOn) > daysBeforeStale;
        row.cle = latest->cle;
        // The level is computed only in the latest tally's clef, from the same chosen tallies.
        row.niveau = levelStanding(tallies, chosen, latest->cle);
    }
    row.firstWeeks = first.percentRight();
    row.lastWeeks = last.percentRight();
    // A change is given only when the two windows share no day, i.e. `firstEnd < lastStart`.
    if (row.firstWeeks && row.lastWeeks && firstEnd < lastStart) {
        row.change = *row.lastWeeks - *row.firstWeeks;
    }
    Totals all;
    for (std::size_t cle = 0; cle < byClef.size(); ++cle) {
        row.perClef[cle] = byClef[cle].percentRight();
        all.add(byClef[cle]);
    }
    // The mark sums right and wrong notes over every clef, not over the latest clef alone.
    row.mark = schoolMark(all.justes, all.fausses, seuils);
    return row;
}

std::vector<PupilRow> classOverview(const std::vector<Tally>& tallies,
                                    const std::vector<int>& chosen,
                                    const std::vector<int>& pupilOfSource, int pupils,
                                    DateRange period, QDate today, const ClassAims& aims) {
    // A negative count gives no rows. `at` throws `std::out_of_range` for a source without a pupil
    // entry or a pupil past `pupils` - 1.
    std::vector<std::vector<int>> byPupil(static_cast<std::size_t>(std::max(pupils, 0)));
    for (const int i : chosen) {
        const int pupil = pupilOfSource.at(tallies[i].source);
        byPupil.at(static_cast<std::size_t>(pupil)).push_back(i);
    }
    const QDate lastDay = comparedEnd(tallies, chosen, period, today);
    // A pupil's last session and their week are judged on the class's last day of work in a
    // period over: a school year ends in the summer holidays, which would mark everyone as
    // having stopped. The aim counts every week of the period, as the bulletin does.
    const QDate periodEnd = lastWeekDay(period, today);
    // Before today means the period is over: sessions are then judged on the class's last day of
    // work, otherwise on today.
    const QDate judgedOn = periodEnd < today ? lastDay : today;
    QDate firstDay = period.from;
    // An open start falls back to the day of the earliest chosen tally, so the aim's weeks start
    // with the first work done.
    if (firstDay.isNull() && !chosen.empty()) {
        firstDay = tallies[*std::min_element(chosen.begin(), chosen.end(), [&](int a, int b) {
                       return tallies[a].jour < tallies[b].jour;
                   })].date();
    }
    const DateRange weeks{firstDay, periodEnd};
    // This week and last week are counted from the Monday of the judgement day, the same for all
    // rows.
    const QDate monday = mondayOf(judgedOn);
    std::vector<PupilRow> rows;
    rows.reserve(byPupil.size());
    for (const std::vector<int>& own : byPupil) {
        PupilRow& row =
            rows.emplace_back(overviewRow(tallies, own, lastDay, judgedOn, aims.seuils));
        row.week = weekSessions(tallies, own, monday);
        row.goal = goalWeeks(tallies, own, aims.objectif, weeks, today);
    }
    return rows;
}

std::vector<PupilRow> snapshotOverview(const Snapshot& snapshot,
                                       const std::vector<TallyRef>& chosen, DateRange period,
                                       QDate today, const ClassAims& aims) {
    // The chosen references become a plain list of tallies, all of them chosen, each mapped to its
    // pupil through its source.
    const std::vector<Tally> tallies = talliesOf(snapshot, chosen);
    std::vector<int> every(tallies.size());
    std::iota(every.begin(), every.end(), 0);
    const std::vector<int> pupilOfSource = snapshot.pupilOfEachSource();
    return classOverview(tallies, every, pupilOfSource, static_cast<int>(snapshot.pupils.size()),
                         period, today, aims);
}

} // namespace bilan
