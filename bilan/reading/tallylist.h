// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tally.h"

#include <memory>
#include <span>
#include <vector>

namespace bilan {

// An immutable list of tallies in blocks of fixed size. Adding to it makes a new list that
// shares every full block with the old one, so that an append costs the new tallies and not
// the whole list; readers keep the list they were given, unchanged.
class TallyList {
  public:
    static constexpr std::size_t blockSize = 4096;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Tally& operator[](std::size_t i) const {
        return (*blocks_[i / blockSize])[i % blockSize];
    }

    TallyList appended(std::span<const Tally> more) const;
    TallyList truncated(std::size_t size) const; // the first `size` tallies

  private:
    std::vector<std::shared_ptr<const std::vector<Tally>>> blocks_;
    std::size_t size_ = 0;
};

} // namespace bilan
