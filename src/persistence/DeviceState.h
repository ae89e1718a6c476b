#pragma once
// The progress record of one map type ("Arcade.dat", "Custom.dat", "ZXSpectrum.dat"). The map type is
// fixed by the concrete record and never stored in the file. Reading applies the property rules: a
// character byte that names no hero is ignored, the level is at least 1, the score at least 0.
#include "persistence/ProgressState.h"

namespace murkhold {

class DeviceState : public ProgressState {
public:
    MapTypes MapType() const { return mMapType; }

    bool DeSerialize(std::span<const std::uint8_t> data) override;

protected:
    explicit DeviceState(MapTypes mapType) : mMapType(mapType) {}
    DeviceState(std::uint8_t version, MapTypes mapType) : ProgressState(version), mMapType(mapType) {}
    DeviceState(std::string fileName, MapTypes mapType)
        : ProgressState(std::move(fileName)), mMapType(mapType) {}
    DeviceState(std::uint8_t version, std::string fileName, MapTypes mapType)
        : ProgressState(version, std::move(fileName)), mMapType(mapType) {}

private:
    MapTypes mMapType;
};

} // namespace murkhold
