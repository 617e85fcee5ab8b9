#include "engine/Random.h"

namespace engine {

namespace {
// splitmix64 spreads any seed (0 and 1 included) over both words of the state, so nearby seeds
// give unrelated streams and the all-zero state xorshift cannot leave is never reached.
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(uint64_t seed) {
    uint64_t x = seed;
    s_[0] = splitmix64(x);
    s_[1] = splitmix64(x);
    if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

uint32_t Random::next() {
    // xorshift128+; the high half of the sum is the better-mixed one.
    uint64_t s1 = s_[0];
    const uint64_t s0 = s_[1];
    const uint64_t result = s0 + s1;
    s_[0] = s0;
    s1 ^= s1 << 23;
    s_[1] = s1 ^ s0 ^ (s1 >> 18) ^ (s0 >> 5);
    return static_cast<uint32_t>(result >> 32);
}

int Random::uniform(int lo, int hi) {
    if (hi <= lo) return lo;
    // Span fits in 32 bits for any pair of ints; computed in 64 bits so INT_MIN..INT_MAX works.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    if (span > 0xFFFFFFFFULL) return static_cast<int>(static_cast<int64_t>(lo) + next());
    // Reject the top partial bucket so every value is equally likely.
    const uint64_t limit = (0x100000000ULL / span) * span;
    uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

float Random::uniform01() {
    // 24 bits: exactly the float mantissa, so the result is never rounded up to 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
