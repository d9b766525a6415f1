// PCG32 (XSH RR): good statistical quality for a game and exactly reproducible from a seed.
#include "engine/core/random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the full 2^64 period; the seed's top bit, lost here, still
    // enters through the state below.
    inc_ = (seed << 1u) | 1u;
    (void)NextU32();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    (void)NextU32();
}

uint32_t Random::NextU32() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift under 32: at rot 0 both halves equal the value, where shifting
    // by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The product's high half scales the draw below span: 2^31 with span 10 gives 5.
    return static_cast<int>(minInclusive + static_cast<int64_t>((NextU32() * span) >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double unit = NextU32() / 4294967295.0;
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace engine
