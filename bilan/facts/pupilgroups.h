// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snapshot.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace bilan {

struct PupilGroups {
    QStringList pupils;             // sorted, each once
    std::vector<int> pupilOfSource; // an index into `pupils`, one per source
};

// The pupils that sources named `names` (one per source) make: sources of one name are one
// pupil. Sorted as the teacher reads names, so that a pupil's index is its rank.
PupilGroups groupPupils(const QStringList& names);

// Sets `counted` and `setAside` in `snapshot`, whose sources and pupils are filled in: a line
// found in two files of one pupil counts once. Pupils of a single file are not looked at, and
// a pupil whose files did not change since the last call costs nothing.
class DuplicateCounter {
  public:
    void count(Snapshot& snapshot);

  private:
    struct PupilCount {
        std::vector<std::shared_ptr<const SourceReading>> readings;
        std::vector<std::shared_ptr<const std::vector<bool>>> counted; // one per reading
        std::int64_t setAside = 0;
    };
    static PupilCount countPupil(std::vector<std::shared_ptr<const SourceReading>> readings);

    QHash<QString, PupilCount> last_; // by pupil name
};

} // namespace bilan
