// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallyfilter.h"

#include <algorithm>
#include <iterator>

namespace bilan {

// A tally passes when each criterion is either open (-1 or a null date) or matches. The from and
// to dates are compared as Julian day numbers and both are inclusive. A non-empty `sources` leaves
// out any source whose index lies past its end.
bool TallyFilter::accepts(const Tally& tally) const {
    return (cle < 0 || tally.cle == cle) && (niveau < 0 || tally.niveau == niveau) &&
           (from.isNull() || tally.jour >= from.toJulianDay()) &&
           (to.isNull() || tally.jour <= to.toJulianDay()) &&
           (sources.empty() || (tally.source < sources.size() && sources[tally.source]));
}

std::vector<TallyRef> TallyFilter::select(const Snapshot& snapshot,
                                          const std::vector<TallyRef>& order) const {
    std::vector<TallyRef> chosen = refsWithRoom(order.size());
    std::copy_if(order.begin(), order.end(), std::back_inserter(chosen), [&](TallyRef ref) {
        // The pupil is tested here through the snapshot's source-to-pupil lookup because accepts()
        // sees only the tally; copy_if keeps the refs in the order of `order`.
        return (pupil < 0 || snapshot.pupilOf(ref.source) == pupil) && accepts(snapshot[ref]);
    });
    return chosen;
}

} // namespace bilan
