// The scene's random-number generator: seedable, the same sequence on every platform.
#pragma once

#include <cstdint>

namespace engine {

/// A small PCG32 generator; its draws do not depend on the standard library's distributions.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    [[nodiscard]] uint32_t NextU32();
    /// A whole number from [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    /// A float from [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

}  // namespace engine
