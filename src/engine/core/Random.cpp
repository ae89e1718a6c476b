#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {
// Each engine draws from a generator of its own, so a seeded run is not disturbed by another engine.
struct Generator {
    std::mt19937 gen{std::random_device{}()};
};
std::mt19937& Gen() { return Engine::Current().Service<Generator>().gen; }
} // namespace

void Random::Seed(std::uint32_t seed) { Gen().seed(seed); }
std::mt19937& Random::Generator() { return Gen(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
    return d(Gen());
}

float Random::value() { return Range(0.0f, 1.0f); }

} // namespace engine
