// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tallylist.h"

#include <algorithm>

namespace bilan {

// The copy shares every block. A partly filled last block is replaced by a copy holding its old
// tallies plus new ones, then fresh blocks take the rest, blockSize at most each. Example: at 5000
// tallies the last block holds 904, so 3192 more fill it before a new block starts.
TallyList TallyList::appended(std::span<const Tally> more) const {
    TallyList list = *this;
    while (!more.empty()) {
        std::vector<Tally> block;
        const std::size_t used = list.size_ % blockSize;
        if (used > 0) {
            // The last block is shared with older lists: it is copied, never changed.
            const std::vector<Tally>& last = *list.blocks_.back();
            block.reserve(blockSize);
            block.assign(last.begin(), last.end());
            list.blocks_.pop_back();
        } else {
            block.reserve(std::min(blockSize, more.size()));
        }
        const std::size_t taken = std::min(blockSize - used, more.size());
        block.insert(block.end(), more.begin(), more.begin() + static_cast<std::ptrdiff_t>(taken));
        list.blocks_.push_back(std::make_shared<const std::vector<Tally>>(std::move(block)));
        list.size_ += taken;
        more = more.subspan(taken);
    }
    return list;
}

// Full blocks below `size` are shared and the tail of the next block goes through appended().
// Example: keeping 5000 of 9000 shares one block of 4096 and copies 904; at exactly 4096 the span
// is empty and nothing is added.
TallyList TallyList::truncated(std::size_t size) const {
    if (size >= size_) {
        return *this;
    }
    TallyList list;
    const std::size_t full = size / blockSize;
    list.blocks_.assign(blocks_.begin(), blocks_.begin() + static_cast<std::ptrdiff_t>(full));
    list.size_ = full * blockSize;
    const std::vector<Tally>& rest = *blocks_[full];
    return list.appended(std::span<const Tally>(rest.data(), size - list.size_));
}

} // namespace bilan
