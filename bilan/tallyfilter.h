#pragma once

#include "tally.h"

#include <QDate>

#include <vector>

namespace bilan {

// What the view shows: -1 (or a null date) leaves that criterion open.
struct TallyFilter {
    int source = -1;
    int cle = -1;
    int niveau = -1;
    QDate from;
    QDate to;

    bool accepts(const Tally& tally) const;
    // Indices of the tallies accepted, in their order.
    std::vector<int> select(const std::vector<Tally>& tallies) const;
};

} // namespace bilan
