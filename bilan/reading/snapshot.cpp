// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot.h"

#include <QDir>

namespace bilan {

QString ambiguousDatesSentence(const SourceReading& source) {
    // Empty when the dates tell one form or when the teacher picked one. Otherwise it names the
    // first choice, the form in use.
    if (source.dateChoices.empty() || source.pickedDateForm >= 0) {
        return {};
    }
    return QString::fromUtf8("Les dates de %1 se lisent de plusieurs façons\u202f; elles sont lues "
                             "%2 («\u202fForme des dates…\u202f» pour changer).")
        .arg(QDir::toNativeSeparators(source.path), source.dateChoices.front().order);
}

// A source beyond `counted`, or with a null entry, counts every tally; otherwise the per-tally
// flag decides.
bool Snapshot::counts(TallyRef ref) const {
    return ref.source >= counted.size() || !counted[ref.source] ||
           (*counted[ref.source])[ref.index];
}

int Snapshot::pupilOf(std::uint32_t source) const {
    // A source without an entry stands for its own pupil, by its index.
    return source < pupilOfSource.size() ? pupilOfSource[source] : static_cast<int>(source);
}

std::vector<int> Snapshot::pupilOfEachSource() const {
    std::vector<int> pupils(sources.size());
    for (std::uint32_t source = 0; source < sources.size(); ++source) {
        pupils[source] = pupilOf(source);
    }
    return pupils;
}

QStringList Snapshot::paths() const {
    QStringList all;
    for (const auto& source : sources) {
        all << source->path;
    }
    return all;
}

std::size_t Snapshot::tallyCount() const {
    std::size_t count = 0;
    for (const auto& source : sources) {
        count += source->tallies.size();
    }
    // Subtracts the set-aside tallies of all sources from the total.
    return count - static_cast<std::size_t>(setAside);
}

int Snapshot::unreadCount() const {
    int count = 0;
    for (const auto& source : sources) {
        count += source->unreadCount;
    }
    return count;
}

std::vector<TallyRef> refsWithRoom(std::size_t count) {
    std::vector<TallyRef> refs;
    // For example, 80,000 refs reserve 80,000 + 10,000 + 1,024 = 91,024, leaving room for appended
    // lines.
    refs.reserve(count + count / 8 + 1024);
    return refs;
}

// Room is reserved from `tallyCount()`, and only tallies that count are pushed.
std::vector<TallyRef> Snapshot::all() const {
    std::vector<TallyRef> refs = refsWithRoom(tallyCount());
    for (std::uint32_t s = 0; s < sources.size(); ++s) {
        for (std::uint32_t i = 0; i < sources[s]->tallies.size(); ++i) {
            if (counts({s, i})) {
                refs.push_back({s, i});
            }
        }
    }
    return refs;
}

std::vector<Tally> talliesOf(const Snapshot& snapshot, const std::vector<TallyRef>& refs) {
    std::vector<Tally> tallies;
    tallies.reserve(refs.size());
    for (const TallyRef ref : refs) {
        tallies.push_back(snapshot[ref]);
    }
    // The copies are independent of the snapshot once returned.
    return tallies;
}

} // namespace bilan
