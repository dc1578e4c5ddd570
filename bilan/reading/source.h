// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "readablefile.h"
#include "resultsreader.h"
#include "snapshot.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <memory>

namespace bilan {

// One results file, read without ever writing it, and read again when it changes: on from
// where it was when only lines were added, from its start when it was replaced or changed.
class Source {
  public:
    Source(QString path, std::uint32_t index, const QLocale& locale);

    const QString& path() const { return path_; }
    std::shared_ptr<const SourceReading> reading() const { return reading_; }
    FileIdentity identity() const { return identity_; }

    // Reads what changed since the last load; false when nothing did.
    bool load();
    // Reads the file again with its dates in `form`, an index into `allDateForms()`.
    void pickDateForm(int form);
    int pickedDateForm() const { return pickedForm_; }
    // From the next load on, each tally's line digest is kept, the file read again for them.
    void keepDigests();
    bool keepsDigests() const { return keepDigests_; }
    // Gives its tallies source index `index` from now on, without reading the file again.
    void renumber(std::uint32_t index);

  private:
    struct Progress {
        std::size_t tallies = 0;
        std::size_t unreadListed = 0;
        int unreadCount = 0;
        int lines = 0;
    };

    void startOver();
    void readAgainFromStart();
    void takeTallies(SourceReading& next);
    bool sameBytesBefore(ReadableFile& file);
    void readFrom(ReadableFile& file, SourceReading& next);
    void readLines(const char* data, qsizetype size, SourceReading& next);
    void consumed(const char* data, qsizetype size);
    void commit(SourceReading& next);
    void endLongLine(SourceReading& next);

    QString path_;
    std::uint32_t index_;
    QLocale locale_;
    int pickedForm_ = -1;
    ResultsReader reader_;
    std::shared_ptr<const SourceReading> reading_;
    ReadOutcome outcome_; // the reader's counts and unread lines; its tallies go to the list
    bool keepDigests_ = false;
    std::vector<LineDigest> digests_; // one per tally read, while they are kept

    // What the last load saw, to tell lines added from a file replaced or changed.
    FileIdentity identity_;
    std::int64_t size_ = -1;
    std::int64_t modified_ = 0;
    // Bytes taken up to the last whole line, and the last of them.
    std::int64_t offset_ = 0;
    QByteArray lastBytes_;
    std::uint64_t takenHash_; // of every byte taken, while they are few enough to read again
    Progress whole_;          // what those bytes gave
    // A line too long to be a tally, skipped up to its end: its start, and whether its CR
    // ended the last read and an LF may follow.
    bool skipping_ = false;
    QByteArray longLineStart_;
    bool skipLf_ = false;
};

} // namespace bilan
