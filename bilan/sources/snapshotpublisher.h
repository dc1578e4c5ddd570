// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pupilgroups.h"
#include "snapshot.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace bilan {

// What a snapshot is made of, as the set of files holds it.
struct SnapshotParts {
    std::vector<std::shared_ptr<const SourceReading>> readings; // one per source
    PupilGroups groups;
    QStringList labels;
    int duplicates = 0;
    QStringList problems;
};

// Makes the snapshots the set of files publishes from what its files were read as, reading no
// file: what it publishes is what was read, whatever the disk holds by then.
class SnapshotPublisher {
  public:
    std::shared_ptr<const Snapshot> publish(SnapshotParts parts);

  private:
    DuplicateCounter counter_; // remembers each pupil's count, so that an unchanged one is free
};

} // namespace bilan
