// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "duplicatelines.h"
#include "readablefile.h"
#include "resultsreader.h"
#include "tally.h"
#include "tallylist.h"

#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace bilan {

// One file as it was read at one moment; never changed once published.
struct SourceReading {
    QString path; // absolute
    FileState state = FileState::Missing;
    TallyList tallies;
    // The tallies of whole lines; any after them come from a last line without its end yet,
    // read again with the next load.
    std::size_t wholeTallies = 0;
    std::shared_ptr<const std::vector<UnreadLine>> unread; // the first `maxListed` only
    int unreadCount = 0;
    // The forms its dates read equally well in, the one in use first; empty when they tell.
    std::vector<DateChoice> dateChoices;
    int pickedDateForm = -1; // the teacher's choice among them, or -1
    // Changes each time the file is read again from its start: tallies of one lineage only
    // grow at the end.
    std::uint64_t lineage = 0;
    // One per tally, its line's digest, kept while the file's pupil has other files; else null.
    std::shared_ptr<const std::vector<LineDigest>> digests;
};

// The sentence telling that `source`'s dates read in several forms and which one it is read
// in; empty when they tell one form, or the teacher picked it.
QString ambiguousDatesSentence(const SourceReading& source);

// A tally of a snapshot: its source and its place in that source's list.
struct TallyRef {
    std::uint32_t source;
    std::uint32_t index;

    bool operator==(const TallyRef&) const = default;
};

// Everything the open files gave, at one moment. The table, the charts and the exports read
// it; the set of files publishes a new one on every change, sharing what did not change.
struct Snapshot {
    std::vector<std::shared_ptr<const SourceReading>> sources;
    QStringList labels;   // one per source, telling the files apart
    int duplicates = 0;   // paths given that were a file already open, set aside
    QStringList problems; // French sentences: a class file or a class folder that was not read
    QStringList pupils;   // their names, sorted; a pupil is its index
    std::vector<int> pupilOfSource; // one per source
    // Per source, whether each tally counts; null when all do. A line found again in another
    // file of the same pupil does not.
    std::vector<std::shared_ptr<const std::vector<bool>>> counted;
    std::int64_t setAside = 0; // tallies that do not count

    const Tally& operator[](TallyRef ref) const { return sources[ref.source]->tallies[ref.index]; }
    bool counts(TallyRef ref) const;
    int pupilOf(std::uint32_t source) const;    // the source's own index when it has no pupil
    std::vector<int> pupilOfEachSource() const; // pupilOf() of every source, in their order
    QStringList paths() const;                  // of every source, in their order
    std::size_t tallyCount() const;             // those that count
    int unreadCount() const;
    std::vector<TallyRef> all() const; // every tally that counts, source after source
};

// An empty list with room for `count` refs and for lines appended later: a list grown by its
// first line added would copy every ref it holds.
std::vector<TallyRef> refsWithRoom(std::size_t count);

// Copies of the tallies `refs` name, in that order, for the computations that read a plain list.
std::vector<Tally> talliesOf(const Snapshot& snapshot, const std::vector<TallyRef>& refs);

} // namespace bilan
