#pragma once

#include <cstdint>

namespace drill {

// Reseedable source of uniform integers. Neighbouring seeds give unrelated draws, which
// matters because the drill reseeds from a millisecond clock before every draw.
class Generateur {
  public:
    void reseed(std::uint64_t seed) { etat_ = seed; }
    // Uniform in [0, n), n > 0.
    int tire(int n);

  private:
    std::uint64_t suivant();
    std::uint64_t etat_ = 0;
};

} // namespace drill
