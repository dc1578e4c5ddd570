// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator.h"

#include <limits>

namespace drill {

std::uint64_t Generator::next() {
    // SplitMix64: every output bit depends on every seed bit, so seeds one apart diverge.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Generator::draw(int n) {
    const auto size = static_cast<std::uint64_t>(n);
    // Reject the top partial block so that every value is equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % size;
    std::uint64_t x = next();
    while (x >= limit) {
        x = next();
    }
    return static_cast<int>(x % size);
}

} // namespace drill
