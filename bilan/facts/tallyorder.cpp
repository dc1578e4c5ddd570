// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallyorder.h"

#include "summary.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace bilan {

namespace {

double keyOf(const Snapshot& snapshot, TallyRef ref, SortKey key) {
    const Tally& t = snapshot[ref];
    switch (key) {
    case SortKey::Date:
        return 0;
    case SortKey::Eleve:
        return snapshot.pupilOf(ref.source); // pupils are sorted by name
    case SortKey::Cle:
        return t.cle;
    case SortKey::Niveau:
        return t.niveau;
    case SortKey::Exercices:
        return t.questions;
    case SortKey::Justes:
        return t.justes;
    case SortKey::Fausses:
        return t.fausses;
    case SortKey::PourcentJustes:
        return percentRight(t.justes, t.fausses).value_or(-1);
    case SortKey::Moyenne:
        return t.graded() ? t.note : -1;
    }
    return 0;
}

bool earlierRef(const Snapshot& snapshot, TallyRef a, TallyRef b) {
    const Tally& x = snapshot[a];
    const Tally& y = snapshot[b];
    return std::tie(x.jour, x.secondes, a.source, a.index) <
           std::tie(y.jour, y.secondes, b.source, b.index);
}

// Whether the first `size` tallies of source `s` count in `now` as they did in `then`.
bool sameCountedBefore(const Snapshot& then, const Snapshot& now, std::uint32_t s,
                       std::size_t size) {
    const auto& a = s < then.counted.size() ? then.counted[s] : nullptr;
    const auto& b = s < now.counted.size() ? now.counted[s] : nullptr;
    if (a == b) {
        return true;
    }
    for (std::uint32_t i = 0; i < size; ++i) {
        if (then.counts({s, i}) != now.counts({s, i})) {
            return false;
        }
    }
    return true;
}

// A column holds few values (counts, grades, percentages of small counts): counted, the refs
// are put in their places in linear time. False, leaving `refs` as they were, when it holds
// more than `maxCounted` values.
constexpr std::size_t maxCounted = std::numeric_limits<std::uint16_t>::max() + 1;

bool countIntoPlace(const Snapshot& snapshot, SortKey key, std::vector<TallyRef>& refs) {
    std::unordered_map<double, std::uint16_t> indexOf; // a value and its place in `counts`
    std::vector<std::size_t> counts;
    std::vector<std::uint16_t> valueOf(refs.size()); // an index into `counts`
    for (std::size_t i = 0; i < refs.size(); ++i) {
        const auto [at, isNew] = indexOf.try_emplace(keyOf(snapshot, refs[i], key),
                                                     static_cast<std::uint16_t>(counts.size()));
        if (isNew) {
            if (counts.size() == maxCounted) {
                return false;
            }
            counts.push_back(0);
        }
        ++counts[at->second];
        valueOf[i] = at->second;
    }
    std::vector<std::pair<double, std::uint16_t>> values(indexOf.begin(), indexOf.end());
    std::sort(values.begin(), values.end());
    std::vector<std::size_t> next(counts.size()); // where the next ref of each value goes
    std::size_t start = 0;
    for (const auto& [value, index] : values) {
        next[index] = start;
        start += counts[index];
    }
    std::vector<TallyRef> placed = refsWithRoom(refs.size());
    placed.resize(refs.size());
    for (std::size_t i = 0; i < refs.size(); ++i) {
        placed[next[valueOf[i]]++] = refs[i];
    }
    refs = std::move(placed);
    return true;
}

void mergeSortByKey(const Snapshot& snapshot, SortKey key, std::vector<TallyRef>& refs) {
    std::vector<std::pair<double, TallyRef>> keyed;
    keyed.reserve(refs.size());
    for (const TallyRef ref : refs) {
        keyed.emplace_back(keyOf(snapshot, ref, key), ref);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::transform(keyed.begin(), keyed.end(), refs.begin(),
                   [](const auto& k) { return k.second; });
}

} // namespace

bool before(const Snapshot& snapshot, SortKey key, TallyRef a, TallyRef b) {
    const double x = keyOf(snapshot, a, key);
    const double y = keyOf(snapshot, b, key);
    return x < y || (x == y && earlierRef(snapshot, a, b));
}

void sortRefs(const Snapshot& snapshot, SortKey key, std::vector<TallyRef>& refs) {
    // By date first, which the files mostly are already; then by the key, keeping that order.
    const auto byDate = [&](TallyRef a, TallyRef b) { return earlierRef(snapshot, a, b); };
    if (!std::is_sorted(refs.begin(), refs.end(), byDate)) {
        // Many files interleave: their moments are looked up once, not at each comparison.
        std::vector<std::pair<std::int64_t, TallyRef>> dated;
        dated.reserve(refs.size());
        for (const TallyRef ref : refs) {
            const Tally& t = snapshot[ref];
            dated.emplace_back(std::int64_t{t.jour} * 86400 + t.secondes, ref);
        }
        std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
            return std::tie(a.first, a.second.source, a.second.index) <
                   std::tie(b.first, b.second.source, b.second.index);
        });
        std::transform(dated.begin(), dated.end(), refs.begin(),
                       [](const auto& d) { return d.second; });
    }
    if (key == SortKey::Date) {
        return;
    }
    if (!countIntoPlace(snapshot, key, refs)) {
        mergeSortByKey(snapshot, key, refs);
    }
}

void mergeInto(const Snapshot& snapshot, SortKey key, std::vector<TallyRef>& order,
               std::vector<TallyRef> added) {
    sortRefs(snapshot, key, added);
    // Lines added to a file mostly go in one place, after all others when sorted by date: they
    // are put there, and the whole order is merged only when they go to many places.
    if (const auto runs = insertionRuns(snapshot, key, order, added, maxInsertionRuns)) {
        for (const InsertionRun& run : *runs) {
            insertRun(order, added, run);
        }
        return;
    }
    const auto middle = static_cast<std::ptrdiff_t>(order.size());
    order.insert(order.end(), added.begin(), added.end());
    std::inplace_merge(order.begin(), order.begin() + middle, order.end(),
                       [&](TallyRef a, TallyRef b) { return before(snapshot, key, a, b); });
}

void insertRun(std::vector<TallyRef>& order, const std::vector<TallyRef>& added, InsertionRun run) {
    const auto from = added.begin() + static_cast<std::ptrdiff_t>(run.from);
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(run.at), from,
                 from + static_cast<std::ptrdiff_t>(run.count));
}

std::size_t placeAfterRuns(const std::vector<InsertionRun>& runs, std::size_t at) {
    std::size_t place = at;
    for (const InsertionRun& run : runs) {
        // A run goes before the tally that was at `run.at - run.from`.
        if (run.at - run.from <= at) {
            place += run.count;
        }
    }
    return place;
}

std::optional<std::vector<InsertionRun>> insertionRuns(const Snapshot& snapshot, SortKey key,
                                                       const std::vector<TallyRef>& order,
                                                       const std::vector<TallyRef>& added,
                                                       std::size_t maxRuns) {
    const auto less = [&](TallyRef a, TallyRef b) { return before(snapshot, key, a, b); };
    std::vector<InsertionRun> runs;
    std::size_t next = 0; // in `order`: the first tally after the run being made
    for (std::size_t i = 0; i < added.size(); ++i) {
        // A tally still before that one joins the run: no search, as for lines that all come
        // after every other.
        if (runs.empty() || (next < order.size() && !less(added[i], order[next]))) {
            if (runs.size() == maxRuns) {
                return std::nullopt;
            }
            next = static_cast<std::size_t>(
                std::upper_bound(order.begin() + static_cast<std::ptrdiff_t>(next), order.end(),
                                 added[i], less) -
                order.begin());
            runs.push_back({next + i, i, 0});
        }
        ++runs.back().count;
    }
    return runs;
}

std::optional<std::vector<TallyRef>> addedSince(const Snapshot& then, const Snapshot& now) {
    if (now.sources.size() < then.sources.size()) {
        return std::nullopt;
    }
    std::vector<TallyRef> added;
    for (std::uint32_t s = 0; s < now.sources.size(); ++s) {
        const SourceReading& after = *now.sources[s];
        std::size_t from = 0;
        if (s < then.sources.size()) {
            const SourceReading& earlier = *then.sources[s];
            if (&earlier == &after) {
                continue;
            }
            // A last line without its end may have changed since: it is no longer the same.
            if (earlier.lineage != after.lineage ||
                earlier.wholeTallies != earlier.tallies.size() ||
                after.tallies.size() < earlier.tallies.size()) {
                return std::nullopt;
            }
            from = earlier.tallies.size();
            // A line of another file of its pupil may have taken the place of one counted.
            if (!sameCountedBefore(then, now, s, from)) {
                return std::nullopt;
            }
        }
        for (std::size_t i = from; i < after.tallies.size(); ++i) {
            if (now.counts({s, static_cast<std::uint32_t>(i)})) {
                added.push_back({s, static_cast<std::uint32_t>(i)});
            }
        }
    }
    return added;
}

} // namespace bilan
