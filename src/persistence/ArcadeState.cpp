/*
 * Builds progress records whose map type is set to Arcade in each constructor; version and file
 * name are passed on to DeviceState when given.
 */
#include "persistence/ArcadeState.h"

namespace murkhold {

ArcadeState::ArcadeState() : DeviceState(MapTypes::Arcade) {}
ArcadeState::ArcadeState(std::uint8_t version) : DeviceState(version, MapTypes::Arcade) {}
ArcadeState::ArcadeState(std::string fileName) : DeviceState(std::move(fileName), MapTypes::Arcade) {}
ArcadeState::ArcadeState(std::uint8_t version, std::string fileName)
    : DeviceState(version, std::move(fileName), MapTypes::Arcade) {}

} // namespace murkhold
