// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pupilgroups.h"

#include <QHash>

#include <algorithm>

namespace bilan {

// Drops repeated names, sorts the rest, and then maps each source name to the rank of its name.
PupilGroups groupPupils(const QStringList& names) {
    PupilGroups groups;
    groups.pupils = names;
    groups.pupils.removeDuplicates();
    // `localeAwareCompare` can treat distinct strings as equal. Falling back on the plain
    // comparison keeps the order strict and the same from run to run.
    std::sort(groups.pupils.begin(), groups.pupils.end(), [](const QString& a, const QString& b) {
        const int order = QString::localeAwareCompare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    QHash<QString, int> index;
    for (int i = 0; i < groups.pupils.size(); ++i) {
        index.insert(groups.pupils[i], i);
    }
    groups.pupilOfSource.reserve(static_cast<std::size_t>(names.size()));
    for (const QString& name : names) {
        // Every name in `names` was put into `pupils`, so the lookup always finds a rank.
        groups.pupilOfSource.push_back(index.value(name));
    }
    return groups;
}

// Flattens the digested lines of all of one pupil's readings into one list, in reading order. It
// hands that list to `countOncePerPupil`, then slices the returned `kept` flags back into one
// stretch per reading.
DuplicateCounter::PupilCount
DuplicateCounter::countPupil(std::vector<std::shared_ptr<const SourceReading>> readings) {
    std::vector<LineKey> lines;
    for (std::size_t r = 0; r < readings.size(); ++r) {
        const SourceReading& reading = *readings[r];
        // A file read without digests (missing, or not read yet) has no line to compare.
        if (reading.digests && reading.digests->size() == reading.tallies.size()) {
            for (const LineDigest& digest : *reading.digests) {
                lines.push_back({0, static_cast<int>(r), digest});
            }
        }
    }
    const CountedLines kept = countOncePerPupil(lines);
    PupilCount count{std::move(readings), {}, kept.setAside};
    std::size_t at = 0;
    for (const auto& reading : count.readings) {
        // A reading without usable digests contributes no lines. Its slice is empty, so it gets
        // nullptr, the same as a reading whose lines were all kept.
        const std::size_t size =
            reading->digests && reading->digests->size() == reading->tallies.size()
                ? reading->tallies.size()
                : 0;
        const auto first = kept.kept.begin() + static_cast<std::ptrdiff_t>(at);
        const auto last = first + static_cast<std::ptrdiff_t>(size);
        at += size;
        // A flag vector is stored only when at least one line of the reading was set aside.
        count.counted.push_back(std::all_of(first, last, [](bool k) { return k; })
                                    ? nullptr
                                    : std::make_shared<const std::vector<bool>>(first, last));
    }
    return count;
}

// Groups the snapshot's sources by pupil and counts duplicates for each pupil with two sources or
// more. The results of the previous call are reused where a pupil's readings are the very same
// objects.
void DuplicateCounter::count(Snapshot& snapshot) {
    std::vector<std::vector<std::uint32_t>> sourcesOf(
        static_cast<std::size_t>(snapshot.pupils.size()));
    for (std::uint32_t s = 0; s < snapshot.sources.size(); ++s) {
        sourcesOf[static_cast<std::size_t>(snapshot.pupilOf(s))].push_back(s);
    }
    // Every source starts at nullptr, and a pupil with a single source keeps it.
    snapshot.counted.assign(snapshot.sources.size(), nullptr);
    snapshot.setAside = 0;
    QHash<QString, PupilCount> now;
    for (std::size_t p = 0; p < sourcesOf.size(); ++p) {
        if (sourcesOf[p].size() < 2) {
            continue;
        }
        std::vector<std::shared_ptr<const SourceReading>> readings;
        for (const std::uint32_t s : sourcesOf[p]) {
            readings.push_back(snapshot.sources[s]);
        }
        const QString& name = snapshot.pupils[static_cast<qsizetype>(p)];
        const auto known = last_.constFind(name);
        // The readings are compared as shared_ptr vectors, so they match only when each reading is
        // the same object in the same order. A reading that was read again forces a fresh count.
        PupilCount count = known != last_.constEnd() && known->readings == readings
                               ? *known
                               : countPupil(std::move(readings));
        for (std::size_t i = 0; i < sourcesOf[p].size(); ++i) {
            snapshot.counted[sourcesOf[p][i]] = count.counted[i];
        }
        snapshot.setAside += count.setAside;
        now.insert(name, std::move(count));
    }
    // The cache keeps only this call's pupils. A pupil that is gone, or that is down to one
    // source, is counted afresh if it comes back.
    last_ = std::move(now);
}

} // namespace bilan
