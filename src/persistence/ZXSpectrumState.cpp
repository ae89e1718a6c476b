/*
 * Each constructor passes its arguments on to DeviceState and adds the ZXSpectrum map type, so a
 * record of this class carries that type however it is made.
 */
#include "persistence/ZXSpectrumState.h"

namespace murkhold {

ZXSpectrumState::ZXSpectrumState() : DeviceState(MapTypes::ZXSpectrum) {}
ZXSpectrumState::ZXSpectrumState(std::uint8_t version) : DeviceState(version, MapTypes::ZXSpectrum) {}
ZXSpectrumState::ZXSpectrumState(std::string fileName)
    : DeviceState(std::move(fileName), MapTypes::ZXSpectrum) {}
ZXSpectrumState::ZXSpectrumState(std::uint8_t version, std::string fileName)
    : DeviceState(version, std::move(fileName), MapTypes::ZXSpectrum) {}

} // namespace murkhold
