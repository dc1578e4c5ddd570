// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dateevidence.h"
#include "duplicatelines.h"
#include "tally.h"
#include "tallyline.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

namespace bilan {

// A form a file's dates may be written in, in French for the teacher.
struct DateChoice {
    int form = -1;   // an index into `allDateForms()`
    QString order;   // « jour/mois/année »
    QString example; // how it reads the first line the forms read differently
};

// What the lines of one file gave.
struct ReadOutcome {
    std::vector<Tally> tallies;
    std::vector<UnreadLine> unread; // the first `maxListed` only
    int unreadCount = 0;
    int lines = 0; // lines read so far, the header and empty lines included
    // When the file's dates fit two forms or more equally well, those forms, the one read
    // with first; empty otherwise.
    std::vector<DateChoice> dateChoices;
    bool withDigests = false;        // whether each tally's line digest is wanted
    std::vector<LineDigest> digests; // then one per tally

    static constexpr int maxListed = 10000;
};

// Counts `text` as a line that is not a tally, listing it while the list has room.
void addUnreadLine(QByteArrayView text, ReadOutcome& outcome);

// Reads the results lines of one file. Each line is read with the form that fits the
// file's dated lines best, or with the next best that reads it.
class ResultsReader {
  public:
    // `pickedForm`: an index into `allDateForms()` that the teacher chose for this file, or -1;
    // it wins over the forms that fit the file's dates as well, not over those that fit better.
    explicit ResultsReader(const QLocale& viewer, int pickedForm = -1);

    // Splits `content` with the drill's line reader and appends its lines, numbered after
    // `outcome.lines`, to `outcome`; every tally gets `source`.
    void read(const QByteArray& content, std::uint32_t source, ReadOutcome& outcome);
    // True when the lines read so far show, all told, that some of them were read in a form
    // their file was not written in: the file is then read again after `restart()`.
    bool needsRereading() const;
    // Forgets the lines read, keeping the order of forms they showed.
    void restart();
    // From now on, a date later than `latest` (as `latestMoment()` gives it) counts against
    // the form that reads it: the file was last written before.
    void setLatest(std::int64_t latest);

  private:
    void settle(const char* p, const char* end);
    std::vector<DateChoice> dateChoices() const;

    std::vector<int> preferred_;
    int picked_;
    std::int64_t latest_ = std::numeric_limits<std::int64_t>::max();
    std::vector<int> rank_; // a position per form, the lowest tried first
    bool settled_ = false;
    DateEvidence evidence_;
    TallyLine tallyLine_;
    QByteArray header_;
};

} // namespace bilan
