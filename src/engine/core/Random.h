#pragma once
// The engine's one random generator; seedable for reproducible runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float value(); // [0, 1]
    static std::mt19937& Generator();
};

} // namespace engine
