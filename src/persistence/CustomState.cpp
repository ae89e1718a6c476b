/*
 * Builds progress records whose map type is set to Custom in each constructor, with version and
 * file name handed to DeviceState when given.
 */
#include "persistence/CustomState.h"

namespace murkhold {

CustomState::CustomState() : DeviceState(MapTypes::Custom) {}
CustomState::CustomState(std::uint8_t version) : DeviceState(version, MapTypes::Custom) {}
CustomState::CustomState(std::string fileName) : DeviceState(std::move(fileName), MapTypes::Custom) {}
CustomState::CustomState(std::uint8_t version, std::string fileName)
    : DeviceState(version, std::move(fileName), MapTypes::Custom) {}

} // namespace murkhold
