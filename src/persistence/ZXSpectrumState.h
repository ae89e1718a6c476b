#pragma once
// The progress record of the ZXSpectrum level set.
#include "persistence/DeviceState.h"

namespace murkhold {

class ZXSpectrumState : public DeviceState {
public:
    ZXSpectrumState();
    explicit ZXSpectrumState(std::uint8_t version);
    explicit ZXSpectrumState(std::string fileName);
    ZXSpectrumState(std::uint8_t version, std::string fileName);
};

} // namespace murkhold
