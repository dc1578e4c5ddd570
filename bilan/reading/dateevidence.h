// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <QDateTime>

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace bilan {

// What a file's dated lines say about the form they were written in. A results file is
// appended in time order: the form it was written in reads its lines, and under that form its
// dates run forward. So each form that reads some of them counts the lines it could not read
// and the times its dates went back or past the moment the file was last written (no line
// can be later); the fewest of all wins.
class DateEvidence {
  public:
    // `preferred`: indices into `allDateForms()`, best first, for the ties. `latest`: the
    // latest moment a line can hold, as `latestMoment()` gives it.
    explicit DateEvidence(std::vector<int> preferred,
                          std::int64_t latest = std::numeric_limits<std::int64_t>::max());

    // Moves the latest moment on, as the file is written again.
    void setLatest(std::int64_t latest) { latest_ = latest; }

    // Reads the date and time in [begin, end) with each form that read earlier lines, or with
    // every form when none of them reads it. Gives the reading of the form that `rank` (a
    // position per form, the lowest first) puts first among those that read it.
    bool add(const char* begin, const char* end, const std::vector<int>& rank, int& jour,
             int& secondes);

    // A position per form, as the evidence so far ranks them: the fewest lines missed and
    // steps back first, then, among equals, `picked` (or -1), then the preferred order.
    std::vector<int> ranking(int picked) const;
    // True when two forms read some line differently, so that their order matters.
    bool disagree(int a, int b) const;
    // Every such pair of forms.
    const std::vector<std::pair<int, int>>& disagreeing() const { return disagreeing_; }
    // The form the evidence ranks first and, after it, those that fit the lines just as well
    // yet read some of them otherwise; nothing when no other form does.
    std::vector<int> ties() const;
    // The first line that two forms read differently.
    const QByteArray& example() const { return example_; }

  private:
    struct Candidate {
        int form;
        int missed;
        int backward = 0;
        int tooLate = 0;
        std::int64_t last;
        std::int64_t moment = 0;
        bool hit = false;
    };
    int errors(const Candidate& c) const { return c.missed + c.backward + c.tooLate; }
    void discover(const char* begin, const char* end);
    void noteDisagreements(const char* begin, const char* end);
    void prune();
    std::vector<const Candidate*> ranked(int picked) const;

    std::int64_t latest_;
    std::vector<int> preferredRank_;
    std::vector<int> preferred_;
    std::vector<Candidate> candidates_;
    std::vector<std::pair<int, int>> disagreeing_;
    QByteArray example_;
    int dated_ = 0;
};

// The latest moment a line of a file last written at `written` can hold, as a count of seconds
// from the Julian day 0 in local time: a day later, for a writer in another time zone or with
// its clock a little ahead.
std::int64_t latestMoment(const QDateTime& written);

} // namespace bilan
