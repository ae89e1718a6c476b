/*
 * Reads the hero record through ReadImage, without the property rules.
 */
#include "persistence/HeroState.h"

namespace murkhold {

bool HeroState::DeSerialize(std::span<const std::uint8_t> data) { return ReadImage(data, false); }

} // namespace murkhold
