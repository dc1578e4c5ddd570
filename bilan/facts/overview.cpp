// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview.h"

#include <numeric>

#include "summary.h"

#include <algorithm>
#include <unordered_set>

namespace bilan {

namespace {

bool later(const Tally& a, const Tally& b) {
    return a.jour != b.jour ? a.jour > b.jour : a.secondes > b.secondes;
}

// The hardest level of `cle` with enough notes at `reachedPercent` or more; -1 for none.
int levelReached(const std::vector<Tally>& tallies, const std::vector<int>& chosen, int cle) {
    std::array<Totals, drill::niveaux.size()> byLevel{};
    for (const int i : chosen) {
        if (tallies[i].cle == cle) {
            byLevel[drill::levelIndex(tallies[i].niveau)].add(tallies[i]);
        }
    }
    for (std::size_t level = byLevel.size(); level-- > 0;) {
        const std::optional<double> percent = byLevel[level].percentRight();
        if (percent && *percent >= reachedPercent &&
            byLevel[level].justes + byLevel[level].fausses >= reachedNotes) {
            return drill::niveaux[level].niveau;
        }
    }
    return -1;
}

} // namespace

Shade shadeOf(std::optional<double> percent) {
    if (!percent) {
        return Shade::None;
    }
    if (*percent < lowPercent) {
        return Shade::Low;
    }
    return *percent >= highPercent ? Shade::High : Shade::Middle;
}

DateRange comparedSpan(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                       DateRange period, QDate today) {
    if ((period.from.isNull() || period.to.isNull()) && !chosen.empty()) {
        const auto [first, last] =
            std::minmax_element(chosen.begin(), chosen.end(),
                                [&](int a, int b) { return tallies[a].jour < tallies[b].jour; });
        if (period.from.isNull()) {
            period.from = tallies[*first].date();
        }
        if (period.to.isNull()) {
            period.to = tallies[*last].date();
        }
    }
    if (period.to.isNull() || period.to > today) {
        period.to = today;
    }
    return period;
}

PupilRow overviewRow(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                     DateRange span, QDate today, const Seuils& seuils) {
    PupilRow row;
    std::unordered_set<int> days;
    std::array<Totals, drill::cles.size()> byClef{};
    Totals first;
    Totals last;
    const Tally* latest = nullptr;
    const qint64 firstEnd = span.from.isNull() ? 0 : span.from.toJulianDay() + comparedDays - 1;
    const qint64 lastStart = span.to.isNull() ? 0 : span.to.toJulianDay() - comparedDays + 1;
    for (const int i : chosen) {
        const Tally& tally = tallies[i];
        row.exercises += tally.questions;
        days.insert(tally.jour);
        byClef[tally.cle].add(tally);
        if (!span.from.isNull() && tally.jour >= span.from.toJulianDay() &&
            tally.jour <= firstEnd) {
            first.add(tally);
        }
        if (!span.to.isNull() && tally.jour <= span.to.toJulianDay() && tally.jour >= lastStart) {
            last.add(tally);
        }
        if (latest == nullptr || !later(*latest, tally)) {
            latest = &tally;
        }
    }
    row.sessions = static_cast<int>(days.size());
    if (latest != nullptr) {
        row.lastSession = latest->date();
        row.stale = row.lastSession.daysTo(today) > daysBeforeStale;
        row.cle = latest->cle;
        row.niveau = levelReached(tallies, chosen, latest->cle);
    }
    row.firstWeeks = first.percentRight();
    row.lastWeeks = last.percentRight();
    if (row.firstWeeks && row.lastWeeks) {
        row.change = *row.lastWeeks - *row.firstWeeks;
    }
    Totals all;
    for (std::size_t cle = 0; cle < byClef.size(); ++cle) {
        row.perClef[cle] = byClef[cle].percentRight();
        all.add(byClef[cle]);
    }
    row.mark = schoolMark(all.justes, all.fausses, seuils);
    return row;
}

std::vector<PupilRow> classOverview(const std::vector<Tally>& tallies,
                                    const std::vector<int>& chosen,
                                    const std::vector<int>& pupilOfSource, int pupils,
                                    DateRange period, QDate today, const ClassAims& aims) {
    std::vector<std::vector<int>> byPupil(static_cast<std::size_t>(std::max(pupils, 0)));
    for (const int i : chosen) {
        const int pupil = pupilOfSource.at(tallies[i].source);
        byPupil.at(static_cast<std::size_t>(pupil)).push_back(i);
    }
    const DateRange span = comparedSpan(tallies, chosen, period, today);
    const DateRange weeks{span.from, lastWeekDay(period, today)};
    const QDate monday = mondayOf(weeks.to);
    std::vector<PupilRow> rows;
    rows.reserve(byPupil.size());
    for (const std::vector<int>& own : byPupil) {
        PupilRow& row = rows.emplace_back(overviewRow(tallies, own, span, today, aims.seuils));
        row.week = weekSessions(tallies, own, monday);
        row.goal = goalWeeks(tallies, own, aims.objectif, weeks, today);
    }
    return rows;
}

std::vector<PupilRow> snapshotOverview(const Snapshot& snapshot,
                                       const std::vector<TallyRef>& chosen, DateRange period,
                                       QDate today, const ClassAims& aims) {
    const std::vector<Tally> tallies = talliesOf(snapshot, chosen);
    std::vector<int> every(tallies.size());
    std::iota(every.begin(), every.end(), 0);
    const std::vector<int> pupilOfSource = snapshot.pupilOfEachSource();
    return classOverview(tallies, every, pupilOfSource, static_cast<int>(snapshot.pupils.size()),
                         period, today, aims);
}

} // namespace bilan
