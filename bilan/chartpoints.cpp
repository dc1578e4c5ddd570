/*
 * Turns chosen tallies into chart points. add files each tally under two keys: byLevel_ by clef,
 * day, pupil and level, and byDay_ by clef, day and pupil, where the day also records its lowest
 * and highest level. pupilPoints emits one point per level bucket. classDayMeans walks byDay_ and
 * merges consecutive entries sharing clef and day into one class mean, which relies on byDay_
 * yielding them next to each other. clefSeries extracts one clef for progress charts.
 */
#include "chartpoints.h"

#include "summary.h"
#include "tables.h"

#include <algorithm>

namespace bilan {

void PupilDays::add(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                    const std::vector<int>& pupilOfSource) {
    for (const TallyRef ref : chosen) {
        const Tally& tally = snapshot[ref];
        const int level = static_cast<int>(drill::levelIndex(tally.niveau));
        // at() throws std::out_of_range if a tally's source has no entry in pupilOfSource.
        const int pupil = pupilOfSource.at(tally.source);
        byLevel_[{tally.cle, tally.jour, pupil, level}].add(tally);
        const auto [at, fresh] = byDay_.try_emplace({tally.cle, tally.jour, pupil});
        Day& day = at->second;
        // A fresh day seeds both bounds with this level, so the min and max below never compare
        // against a default value.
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
    for (const auto& [key, totals] : byLevel_) {
        // Buckets without a percentage produce no point.
        if (const auto percent = totals.percentRight()) {
            const int level = std::get<3>(key);
            // A pupil point counts one pupil, and its level range is its single level.
            points.push_back({std::get<1>(key), std::get<0>(key), std::get<2>(key), 1, level, level,
                              totals.questions, *percent, totals.average()});
        }
    }
    return points;
}

// The day's percentage is the plain mean of the pupils' percentages, each pupil weighing the same
// whatever the question count. For pupils at 80% and 60% the result is 70%. The mark averages only
// the pupils who have one.
std::vector<ChartPoint> PupilDays::classDayMeans() const {
    std::vector<ChartPoint> points;
    double percentSum = 0;
    double markSum = 0;
    int marks = 0;
    // Fills in the group just finished. It is called before each new group starts and once after
    // the loop.
    const auto close = [&] {
        if (!points.empty() && points.back().pupils > 0) {
            ChartPoint& mean = points.back();
            mean.percent = percentSum / mean.pupils;
            if (marks > 0) {
                mean.mark = markSum / marks;
            }
        }
    };
    for (const auto& [key, day] : byDay_) {
        const auto percent = day.totals.percentRight();
        if (!percent) {
            continue;
        }
        const int cle = std::get<0>(key);
        const int jour = std::get<1>(key);
        if (points.empty() || points.back().cle != cle || points.back().jour != jour) {
            close();
            // pupil -1 marks a class point. The percentage and mark are set by close once the
            // group is complete.
            points.push_back({jour, cle, -1, 0, day.lowestLevel, day.highestLevel, 0, 0, {}});
            percentSum = markSum = 0;
            marks = 0;
        }
        ChartPoint& mean = points.back();
        ++mean.pupils;
        mean.exercises += day.totals.questions;
        mean.lowestLevel = std::min(mean.lowestLevel, day.lowestLevel);
        mean.highestLevel = std::max(mean.highestLevel, day.highestLevel);
        percentSum += *percent;
        if (const auto mark = day.totals.average()) {
            markSum += *mark;
            ++marks;
        }
    }
    // Without this call the last clef and day would keep a zero percentage.
    close();
    return points;
}

// Input order is kept, and each point is placed at its lowest level.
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
