#pragma once
// The progress record of the Custom level set.
#include "persistence/DeviceState.h"

namespace murkhold {

class CustomState : public DeviceState {
public:
    CustomState();
    explicit CustomState(std::uint8_t version);
    explicit CustomState(std::string fileName);
    CustomState(std::uint8_t version, std::string fileName);
};

} // namespace murkhold
