// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <cstdint>
#include <vector>

namespace bilan {

// A digest of one line's bytes, its line end left out so that a copy whose line ends were
// changed still matches; 128 bits, so that two different lines of a school's files never meet.
struct LineDigest {
    quint64 first = 0;
    quint64 second = 0;
    bool operator==(const LineDigest&) const = default;
};

LineDigest lineDigest(QByteArrayView line);

// A line as the reader met it: the pupil it belongs to, the file it came from, its digest.
struct LineKey {
    int pupil = 0;
    int source = 0;
    LineDigest digest;
};

struct CountedLines {
    std::vector<bool> kept;    // one per line given, in their order
    std::int64_t setAside = 0; // lines not kept
};

// Which lines count: a line found in several files of one pupil counts as many times as the
// one file holding it most often, the first copies met being kept, so that a key copied twice
// counts once while a file's own lines always all count.
CountedLines countOncePerPupil(const std::vector<LineKey>& lines);

} // namespace bilan
