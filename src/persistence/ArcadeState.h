#pragma once
// The progress record of the Arcade level set.
#include "persistence/DeviceState.h"

namespace murkhold {

class ArcadeState : public DeviceState {
public:
    ArcadeState();
    explicit ArcadeState(std::uint8_t version);
    explicit ArcadeState(std::string fileName);
    ArcadeState(std::uint8_t version, std::string fileName);
};

} // namespace murkhold
