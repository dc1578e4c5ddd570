// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "weeklygoal.h"

#include "reporttext.h"
#include "summary.h"
#include "tables.h"
#include "tallytext.h"
#include "weeks.h"

#include <cmath>
#include <map>
#include <set>

namespace bilan {

namespace {

// One week's work toward the aim: the distinct days with a counted tally are its sessions, and the
// notes right and wrong are summed over those tallies.
struct WeekWork {
    std::set<int> days;
    std::int64_t justes = 0;
    std::int64_t fausses = 0;
};

// The level is compared by index in the drill's level table, so an aim at one level also takes
// tallies at any level whose index is higher.
bool countsTowards(const Tally& tally, const Objectif& objectif) {
    return (objectif.cle < 0 || tally.cle == objectif.cle) &&
           (objectif.niveau < 0 ||
            drill::levelIndex(tally.niveau) >= drill::levelIndex(objectif.niveau));
}

// Sessions are checked first. With no % asked, enough days meet the week. A week with no graded
// note fails any % asked. For example, 139 right and 61 wrong is 69.5 %, which rounds to 70 and
// meets a 70 % aim.
bool weekMet(const WeekWork& week, const Objectif& objectif) {
    if (static_cast<int>(week.days.size()) < objectif.seances) {
        return false;
    }
    if (objectif.pourcent <= 0) {
        return true;
    }
    // Rounded as the class view shows a % right.
    const std::optional<double> percent = percentRight(week.justes, week.fausses);
    return percent && std::round(*percent) >= objectif.pourcent;
}

} // namespace

GoalWeeks goalWeeks(const std::vector<Tally>& tallies, const std::vector<int>& chosen,
                    const Objectif& objectif, DateRange span, QDate today) {
    GoalWeeks weeks;
    // Both counts stay at zero when there is no aim or when the span lacks a valid start, a valid
    // end or a forward order.
    if (!objectif.set() || !span.from.isValid() || !span.to.isValid() || span.to < span.from) {
        return weeks;
    }
    // Weeks are keyed by their Monday's Julian day, so the loop below steps seven days from the
    // first Monday to the last.
    const qint64 first = mondayOf(span.from).toJulianDay();
    const qint64 last = mondayOf(span.to).toJulianDay();
    std::map<qint64, WeekWork> work;
    for (const int i : chosen) {
        const Tally& tally = tallies[i];
        // Days outside the span are skipped even in a week partly inside it, so the first and last
        // weeks are judged only on their days within the span.
        if (tally.jour < span.from.toJulianDay() || tally.jour > span.to.toJulianDay() ||
            !countsTowards(tally, objectif)) {
            continue;
        }
        WeekWork& week = work[mondayOf(tally.date()).toJulianDay()];
        week.days.insert(tally.jour);
        week.justes += tally.justes;
        week.fausses += tally.fausses;
    }
    const qint64 running = mondayOf(today).toJulianDay();
    for (qint64 monday = first; monday <= last; monday += 7) {
        const auto found = work.find(monday);
        const bool met = found != work.end() && weekMet(found->second, objectif);
        // A week before today's counts whether met or not. Today's week, or any later one, counts
        // only once met, so an unfinished week is never a miss. With four weeks, today in the
        // third, and only the first met, counted is 2 and met is 1.
        if (met || monday < running) {
            ++weeks.counted;
        }
        weeks.met += met ? 1 : 0;
    }
    return weeks;
}

QString objectifText(const Objectif& objectif) {
    if (!objectif.set()) {
        return {};
    }
    QString text =
        countText(objectif.seances, "séance", "séances") + QStringLiteral(" par semaine");
    // The clef is bounds-checked before the table lookup, and its phrase is trimmed before being
    // joined after a space.
    if (objectif.cle >= 0 && objectif.cle < static_cast<int>(drill::cles.size())) {
        const std::string_view phrase = drill::cleRow(objectif.cle).phrase;
        text += u' ' +
                QString::fromUtf8(phrase.data(), static_cast<qsizetype>(phrase.size())).trimmed();
    }
    if (const QString level = levelName(objectif.niveau); !level.isEmpty()) {
        // The words "or harder" are dropped for the last level in the table, since no level lies
        // beyond it.
        const bool hardest = drill::levelIndex(objectif.niveau) + 1 == drill::niveaux.size();
        text += QStringLiteral(", au niveau %1%2")
                    .arg(level, hardest ? QString() : QStringLiteral(" ou plus difficile"));
    }
    if (objectif.pourcent > 0) {
        text += QStringLiteral(", avec au moins %1 de notes justes")
                    .arg(percentText(objectif.pourcent));
    }
    return text;
}

QString goalSentence(const Objectif& objectif, GoalWeeks weeks) {
    if (!objectif.set()) {
        return {};
    }
    // The first arg() fills %1 and %2 with strings; the count of weeks goes through its own call
    // for %3.
    return QStringLiteral("Objectif de la classe\u00a0: %1\u202f; atteint %2 sur %3.")
        .arg(objectifText(objectif), countText(weeks.met, "semaine", "semaines"))
        .arg(weeks.counted);
}

} // namespace bilan
