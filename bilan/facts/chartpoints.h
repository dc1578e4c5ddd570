// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "progress.h"
#include "snapshot.h"
#include "summary.h"

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace bilan {

// The stretch of time a mean point stands for.
enum class MeanSpan { Day, Week, Month, Year };

// A point of the progress chart: one pupil's day with one clef at one level, or the mean of
// several pupils' day, week, month or year with one clef.
struct ChartPoint {
    int jour = 0;
    int cle = 0;
    int pupil = -1;      // -1 for a mean
    int pupils = 1;      // pupils the point stands for
    int lowestLevel = 0; // level indices in the drill's table, equal for one pupil's point
    int highestLevel = 0;
    std::int64_t exercises = 0;
    double percent = 0;            // of notes named right
    std::optional<double> mark;    // on 20; none when nothing was graded
    MeanSpan span = MeanSpan::Day; // a mean's; `jour` is its first day
};

// The notes of the tallies chosen by pupil (`pupilOfSource[tally.source]`), clef, day and
// level, kept up to date as tallies are chosen, so that lines added cost only themselves.
class PupilDays {
  public:
    void add(const Snapshot& snapshot, const std::vector<TallyRef>& chosen,
             const std::vector<int>& pupilOfSource);
    // One point per pupil, day, clef and level with a note named, sorted by clef, day, pupil
    // and level.
    std::vector<ChartPoint> pupilPoints() const;
    // One point per `span` and clef: the mean of the pupils' % right and marks in it, each
    // pupil counting once whatever the notes and levels they did, so that one long session does
    // not stand for the class; sorted by clef and time.
    std::vector<ChartPoint> classMeans(MeanSpan span) const;

  private:
    struct Day {
        Totals totals;
        int lowestLevel = 0;
        int highestLevel = 0;
    };
    std::map<std::tuple<int, int, int, int>, Totals> byLevel_; // clef, day, pupil, level index
    std::map<std::tuple<int, int, int>, Day> byDay_;           // clef, day, pupil
};

// The points of clef `cle`, in the form the trend is fitted on.
std::vector<ProgressPoint> clefSeries(const std::vector<ChartPoint>& points, int cle);

} // namespace bilan
