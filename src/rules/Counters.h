#pragma once
// Sums of the hero's counters (score, health) that cannot wrap: a 32-bit counter that would pass
// its range stays at the end of it.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace Scenes::GameScene {

constexpr std::int32_t AddClamped(std::int32_t value, std::int64_t change) {
    const std::int64_t sum = static_cast<std::int64_t>(value) + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace Scenes::GameScene
