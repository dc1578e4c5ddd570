// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "snapshot.h"

#include <optional>
#include <vector>

namespace bilan {

// What the table can be sorted by, as its columns.
enum class SortKey {
    Date,
    Eleve, // the pupil's name
    Cle,
    Niveau,
    Exercices,
    Justes,
    Fausses,
    PourcentJustes,
    Moyenne
};

// True when `a` comes before `b` sorted by `key`, ties in date order: earlier moment first,
// then source and line. A tally without a
// percentage or grade sorts below every value.
bool before(const Snapshot& snapshot, SortKey key, TallyRef a, TallyRef b);

// Sorts `refs` by `key`, ties in date order.
void sortRefs(const Snapshot& snapshot, SortKey key, std::vector<TallyRef>& refs);

// `count` tallies of a sorted list of tallies added, from its `from`th, that go side by side
// into an order: at `at` once they are in.
struct InsertionRun {
    std::size_t at;
    std::size_t from;
    std::size_t count;

    bool operator==(const InsertionRun&) const = default;
};

// Where `added`, sorted by `key`, goes into `order`, run after run from the first place to the
// last; none when it takes more than `maxRuns` runs.
std::optional<std::vector<InsertionRun>> insertionRuns(const Snapshot& snapshot, SortKey key,
                                                       const std::vector<TallyRef>& order,
                                                       const std::vector<TallyRef>& added,
                                                       std::size_t maxRuns);

// Each run put into an order moves the tallies after it: past this many runs, merging the
// whole order costs less.
constexpr std::size_t maxInsertionRuns = 64;

// Puts `run` of `added` into `order`.
void insertRun(std::vector<TallyRef>& order, const std::vector<TallyRef>& added, InsertionRun run);

// Where the tally at `at` in an order is once `runs` are inserted into it.
std::size_t placeAfterRuns(const std::vector<InsertionRun>& runs, std::size_t at);

// Merges `added`, in any order, into `order`, sorted by `key`.
void mergeInto(const Snapshot& snapshot, SortKey key, std::vector<TallyRef>& order,
               std::vector<TallyRef> added);

// The tallies of `now` that `then` did not hold, when `now` differs only by tallies added at
// the end of sources or by new sources; none when a source was read again from its start.
std::optional<std::vector<TallyRef>> addedSince(const Snapshot& then, const Snapshot& now);

} // namespace bilan
