/*
 * A tally passes when every criterion that is set matches. from and to bound its day inclusively,
 * as Julian day numbers compared with tally.jour, and select keeps the accepted indices in input
 * order.
 */
#include "tallyfilter.h"

namespace bilan {

bool TallyFilter::accepts(const Tally& tally) const {
    return (source < 0 || tally.source == source) && (cle < 0 || tally.cle == cle) &&
           (niveau < 0 || tally.niveau == niveau) &&
           (from.isNull() || tally.jour >= from.toJulianDay()) &&
           (to.isNull() || tally.jour <= to.toJulianDay());
}

std::vector<int> TallyFilter::select(const std::vector<Tally>& tallies) const {
    std::vector<int> chosen;
    chosen.reserve(tallies.size());
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        if (accepts(tallies[i])) {
            chosen.push_back(static_cast<int>(i));
        }
    }
    return chosen;
}

} // namespace bilan
