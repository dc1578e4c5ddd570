// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace drill {

// Reseedable source of uniform integers. Neighbouring seeds give unrelated draws, which
// matters because the drill reseeds from a millisecond clock before every draw.
class Generator {
  public:
    void reseed(std::uint64_t seed) { state_ = seed; }
    // Uniform in [0, n), n > 0.
    int draw(int n);

  private:
    std::uint64_t next();
    std::uint64_t state_ = 0;
};

} // namespace drill
