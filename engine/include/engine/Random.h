// Seeded uniform random source; the same seed gives the same draws on every machine.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    /// Restarts the stream from `seed`.
    void setSeed(uint64_t seed);
    /// Next raw 32-bit value.
    uint32_t next();
    /// Uniform integer in [lo, hi] (both included); lo when hi < lo.
    int uniform(int lo, int hi);
    /// Uniform integer in [0, n); 0 when n <= 0. Stands in for the classic rand() % n.
    int below(int n) { return n <= 0 ? 0 : uniform(0, n - 1); }
    /// Uniform float in [0, 1).
    float uniform01();

  private:
    uint64_t s_[2] = {0, 0};
};

}  // namespace engine
