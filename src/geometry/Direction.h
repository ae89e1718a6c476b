#pragma once
// The compass sector in which a target lies, with its bearing.
#include <cstdint>

#include "data/Vocabulary.h"

namespace murkhold {

struct Direction {
    // Sector number 0..8, the same number as DirectionType.
    std::int32_t Index = 0;
    // Bearing in degrees clockwise from north, in (0, 360]: straight north is 360, not 0.
    double Angle = 0;
    // None only when the bearing is undefined.
    DirectionTypes DirectionType = DirectionTypes::None;
};

} // namespace murkhold
