#include "chartpoints.h"

#include "summary.h"
#include "tables.h"

#include <map>
#include <tuple>

namespace bilan {

namespace {

struct PupilDay {
    Totals totals;
    int lowestLevel = 0;
    int highestLevel = 0;
};

using PupilDayKey = std::tuple<int, int, int, int>; // clef, day, pupil, level index

// Each pupil's totals by clef, day and level; `byLevel` false puts every level of a day in one.
std::map<PupilDayKey, PupilDay> pupilDays(const Snapshot& snapshot,
                                          const std::vector<TallyRef>& chosen,
                                          const std::vector<int>& pupilOfSource, bool byLevel) {
    std::map<PupilDayKey, PupilDay> days;
    for (const TallyRef ref : chosen) {
        const Tally& tally = snapshot[ref];
        const int level = static_cast<int>(drill::levelIndex(tally.niveau));
        const int pupil = pupilOfSource.at(tally.source);
        const auto [at, fresh] =
            days.try_emplace({tally.cle, tally.jour, pupil, byLevel ? level : 0});
        PupilDay& day = at->second;
        if (fresh) {
            day.lowestLevel = day.highestLevel = level;
        }
        day.totals.add(tally);
        day.lowestLevel = std::min(day.lowestLevel, level);
        day.highestLevel = std::max(day.highestLevel, level);
    }
    return days;
}

} // namespace

std::vector<ChartPoint> pupilPoints(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                    const std::vector<int>& pupilOfSource) {
    std::vector<ChartPoint> points;
    for (const auto& [key, day] : pupilDays(snapshot, chosen, pupilOfSource, true)) {
        if (const auto percent = day.totals.percentRight()) {
            points.push_back({std::get<1>(key), std::get<0>(key), std::get<2>(key), 1,
                              day.lowestLevel, day.highestLevel, day.totals.questions, *percent,
                              day.totals.average()});
        }
    }
    return points;
}

std::vector<ChartPoint> classDayMeans(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
                                      const std::vector<int>& pupilOfSource) {
    std::vector<ChartPoint> points;
    double percentSum = 0;
    double markSum = 0;
    int marks = 0;
    const auto close = [&] {
        if (!points.empty() && points.back().pupils > 0) {
            ChartPoint& mean = points.back();
            mean.percent = percentSum / mean.pupils;
            if (marks > 0) {
                mean.mark = markSum / marks;
            }
        }
    };
    for (const auto& [key, day] : pupilDays(snapshot, chosen, pupilOfSource, false)) {
        const auto percent = day.totals.percentRight();
        if (!percent) {
            continue;
        }
        const int cle = std::get<0>(key);
        const int jour = std::get<1>(key);
        if (points.empty() || points.back().cle != cle || points.back().jour != jour) {
            close();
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
    close();
    return points;
}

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
