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

// Merges `added`, in any order, into `order`, sorted by `key`.
void mergeInto(const Snapshot& snapshot, SortKey key, std::vector<TallyRef>& order,
               std::vector<TallyRef> added);

// The tallies of `now` that `then` did not hold, when `now` differs only by tallies added at
// the end of sources or by new sources; none when a source was read again from its start.
std::optional<std::vector<TallyRef>> addedSince(const Snapshot& then, const Snapshot& now);

} // namespace bilan
