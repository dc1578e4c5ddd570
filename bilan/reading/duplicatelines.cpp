// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "duplicatelines.h"

#include <QHash>

#include <unordered_map>

namespace bilan {

namespace {

// Two fixed seeds give two independent hashes of the same bytes, which lineDigest pairs into one
// 128-bit digest.
constexpr std::size_t firstSeed = 0x9E3779B97F4A7C15;
constexpr std::size_t secondSeed = 0xC2B2AE3D27D4EB4F;

struct PupilLine {
    int pupil;
    LineDigest digest;
    bool operator==(const PupilLine&) const = default;
};

struct FileLine {
    int source;
    PupilLine line;
    bool operator==(const FileLine&) const = default;
};

// Hashes the pupil with both halves of the digest; FileLineHash builds on this hash and mixes in
// the source.
struct PupilLineHash {
    std::size_t operator()(const PupilLine& key) const {
        return qHashMulti(0, key.pupil, key.digest.first, key.digest.second);
    }
};

struct FileLineHash {
    std::size_t operator()(const FileLine& key) const {
        return qHashMulti(PupilLineHash{}(key.line), key.source);
    }
};

} // namespace

LineDigest lineDigest(QByteArrayView line) {
    // Strips any run of trailing '\n' and '\r', so "a\r\n", "a\n" and "a" all give the same
    // digest.
    while (!line.isEmpty() && (line.back() == '\n' || line.back() == '\r')) {
        line.chop(1);
    }
    return {qHashBits(line.data(), static_cast<std::size_t>(line.size()), firstSeed),
            qHashBits(line.data(), static_cast<std::size_t>(line.size()), secondSeed)};
}

CountedLines countOncePerPupil(const std::vector<LineKey>& lines) {
    CountedLines counted;
    counted.kept.reserve(lines.size());
    std::unordered_map<PupilLine, std::int64_t, PupilLineHash> keptPerPupil;
    std::unordered_map<FileLine, std::int64_t, FileLineHash> metPerFile;
    for (const LineKey& key : lines) {
        const PupilLine pupilLine{key.pupil, key.digest};
        // Example: pupil 1 has line L twice in file A and once in file B, met in that order. A's
        // first L counts 1 > 0 and is kept; A's second counts 2 > 1 and is kept. B's L counts 1,
        // not above 2, so it is set aside. A third copy in B would be kept.
        const std::int64_t met = ++metPerFile[FileLine{key.source, pupilLine}];
        std::int64_t& kept = keptPerPupil[pupilLine];
        const bool keep = met > kept;
        if (keep) {
            kept = met;
        } else {
            ++counted.setAside;
        }
        counted.kept.push_back(keep);
    }
    return counted;
}

} // namespace bilan
