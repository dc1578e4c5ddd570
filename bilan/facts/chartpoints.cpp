// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "chartpoints.h"

#include "summary.h"
#include "tables.h"

#include <QDate>

#include <algorithm>

namespace bilan {

namespace {

// The first day of the `span` that day `jour` falls in.
int spanStart(int jour, MeanSpan span) {
    // `jour` is a Julian day number.
    const QDate day = QDate::fromJulianDay(jour);
    switch (span) {
    case MeanSpan::Day:
        return jour;
    case MeanSpan::Week:
        // dayOfWeek counts Monday as 1, so weeks start on Monday: a Wednesday goes back two days.
        return jour - (day.dayOfWeek() - 1);
    case MeanSpan::Month:
        return static_cast<int>(QDate(day.year(), day.month(), 1).toJulianDay());
    case MeanSpan::Year:
        return static_cast<int>(QDate(day.year(), 1, 1).toJulianDay());
    }
    return jour;
}

} // namespace

// Each tally is counted twice: under its level in byLevel_, and in byDay_, where its level widens
// that day's range of levels. pupilOfSource.at throws for a source beyond the table.
void PupilDays::add(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                    const std::vector<int>& pupilOfSource) {
    for (const TallyRef ref : chosen) {
        const Tally& tally = snapshot[ref];
        const int level = static_cast<int>(drill::levelIndex(tally.niveau));
        const int pupil = pupilOfSource.at(tally.source);
        byLevel_[{tally.cle, tally.jour, pupil, level}].add(tally);
        const auto [at, fresh] = byDay_.try_emplace({tally.cle, tally.jour, pupil});
        Day& day = at->second;
        // A new day takes this tally's level as its range; otherwise the default 0 would stay the
        // lowest. Example: levels 3 then 5 give 3 to 5, not 0 to 5.
        if (fresh) {
            day.lowestLevel = day.highestLevel = level;
        }
        day.totals.add(tally);
        day.lowestLevel = std::min(day.lowestLevel, level);
        day.highestLevel = std::max(day.highestLevel, level);
    }
}

std::vector<ChartPoint> PupilDays::pupilPoints() const {
    std::vector<ChartPoint> points;
    // Map order already sorts the points by clef, day, pupil and level. Keys with no percent,
    // where no note was named, are skipped.
    for (const auto& [key, totals] : byLevel_) {
        if (const auto percent = totals.percentRight()) {
            const int level = std::get<3>(key);
            // The key is (clef, day, pupil, level), while ChartPoint starts with the day, hence
            // get<1> first.
            points.push_back({std::get<1>(key), std::get<0>(key), std::get<2>(key), 1, level, level,
                              totals.questions, *percent, totals.average()});
        }
    }
    return points;
}

std::vector<ChartPoint> PupilDays::classMeans(MeanSpan span) const {
    std::vector<ChartPoint> points;
    std::map<int, Day> pupils; // each pupil's notes in the point being summed
    // Fills the last point from the pupils gathered for it. The percent is the mean over pupils,
    // and the mark is the mean over graded pupils only. Example: pupils at 80% and 60%, one of
    // them marked 12, give 70% and 12.
    const auto close = [&] {
        if (points.empty()) {
            return;
        }
        ChartPoint& mean = points.back();
        double percentSum = 0;
        double markSum = 0;
        int marks = 0;
        // The range is seeded from the first pupil so that the point's 0 defaults take no part.
        // The map is never empty here, because every pushed point gets a pupil before the next
        // close.
        mean.lowestLevel = pupils.begin()->second.lowestLevel;
        mean.highestLevel = pupils.begin()->second.highestLevel;
        for (const auto& [pupil, day] : pupils) {
            ++mean.pupils;
            mean.exercises += day.totals.questions;
            mean.lowestLevel = std::min(mean.lowestLevel, day.lowestLevel);
            mean.highestLevel = std::max(mean.highestLevel, day.highestLevel);
            percentSum += day.totals.percentRight().value_or(0);
            if (const auto mark = day.totals.average()) {
                markSum += *mark;
                ++marks;
            }
        }
        mean.percent = percentSum / mean.pupils;
        if (marks > 0) {
            mean.mark = markSum / marks;
        }
        pupils.clear();
    };
    for (const auto& [key, day] : byDay_) {
        // A day without a note named would pull the mean down without saying anything.
        if (!day.totals.percentRight()) {
            continue;
        }
        const int cle = std::get<0>(key);
        const int first = spanStart(std::get<1>(key), span);
        // byDay_ runs by clef, then day, then pupil, so the days of one clef falling in one span
        // come in a row; a new clef or a new span start closes the point.
        if (points.empty() || points.back().cle != cle || points.back().jour != first) {
            close();
            points.push_back({first, cle, -1, 0, 0, 0, 0, 0, {}, span});
        }
        // A pupil's first day in the span is copied; later days add into it, so each pupil counts
        // once in the mean.
        const auto [at, fresh] = pupils.try_emplace(std::get<2>(key), day);
        if (!fresh) {
            Day& sum = at->second;
            sum.totals.add(day.totals);
            sum.lowestLevel = std::min(sum.lowestLevel, day.lowestLevel);
            sum.highestLevel = std::max(sum.highestLevel, day.highestLevel);
        }
    }
    close();
    return points;
}

// Keeps the points' order and takes each point's lowest level.
std::vector<ProgressPoint> clefSeries(const std::vector<ChartPoint>& points, int cle) {
    std::vector<ProgressPoint> series;
    for (const ChartPoint& point : points) {
        if (point.cle == cle) {
            series.push_back({point.jour, point.lowestLevel, point.percent});
        }
    }
    return series;
}

} // namespace bilan
