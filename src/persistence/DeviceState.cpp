/*
 * Reads a progress record through ReadImage with the property rules applied.
 */
#include "persistence/DeviceState.h"

namespace murkhold {

bool DeviceState::DeSerialize(std::span<const std::uint8_t> data) { return ReadImage(data, true); }

} // namespace murkhold
