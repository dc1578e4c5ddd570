// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshotpublisher.h"

#include <utility>

namespace bilan {

// Each part is moved into a new Snapshot; only the duplicates count is copied. counter_ is given
// the finished snapshot before it is returned, so callers see it after counting.
std::shared_ptr<const Snapshot> SnapshotPublisher::publish(SnapshotParts parts) {
    auto next = std::make_shared<Snapshot>();
    next->sources = std::move(parts.readings);
    next->labels = std::move(parts.labels);
    next->duplicates = parts.duplicates;
    next->problems = std::move(parts.problems);
    next->pupils = std::move(parts.groups.pupils);
    next->pupilOfSource = std::move(parts.groups.pupilOfSource);
    counter_.count(*next);
    return next;
}

} // namespace bilan
