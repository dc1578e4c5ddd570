// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snapshot.h"
#include "tally.h"

#include <QDate>

#include <cstdint>
#include <memory>
#include <vector>

// A tally of `source` on `date` at `hour`, with the mark the drill gives its notes.
inline bilan::Tally classTally(std::uint16_t source, QDate date, int hour, int cle, int niveau,
                               int questions, int justes, int fausses) {
    bilan::Tally t;
    t.source = source;
    t.jour = static_cast<int>(date.toJulianDay());
    t.secondes = hour * 3600;
    t.cle = static_cast<std::uint8_t>(cle);
    t.niveau = static_cast<std::uint8_t>(niveau);
    t.questions = questions;
    t.justes = justes;
    t.fausses = fausses;
    t.note = justes + fausses > 0 ? 20.0 * justes / (justes + fausses) : bilan::sansNote;
    return t;
}

// Tallies as the open files give them, each in its source's list, and the refs to them in the
// order given.
struct ClassSnapshot {
    bilan::Snapshot snapshot;
    std::vector<bilan::TallyRef> refs;
};
inline ClassSnapshot snapshotOf(const std::vector<bilan::Tally>& tallies) {
    ClassSnapshot made;
    std::vector<std::vector<bilan::Tally>> bySource;
    for (const bilan::Tally& tally : tallies) {
        if (tally.source >= bySource.size()) {
            bySource.resize(tally.source + 1u);
        }
        made.refs.push_back(
            {tally.source, static_cast<std::uint32_t>(bySource[tally.source].size())});
        bySource[tally.source].push_back(tally);
    }
    for (const std::vector<bilan::Tally>& own : bySource) {
        auto reading = std::make_shared<bilan::SourceReading>();
        reading->state = bilan::FileState::Read;
        reading->tallies = bilan::TallyList().appended(own);
        reading->wholeTallies = own.size();
        reading->unread = std::make_shared<const std::vector<bilan::UnreadLine>>();
        made.snapshot.sources.push_back(reading);
        made.snapshot.labels << QString();
    }
    return made;
}
