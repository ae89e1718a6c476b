#pragma once
// One monster generator, from "Nodes/Generators"; found by the cell id of its level cell.
#include <cstdint>

#include "data/Vocabulary.h"

namespace murkhold {

struct GeneratorNodeItem {
    GeneratorTypes GeneratorType = GeneratorTypes::NONE;
    std::int32_t TileNumber = 0;
    // When above 0 the generator is drawn with "Cell" + this number instead of its cell id.
    std::int32_t AlternativeTileNumber = 0;
    std::int32_t Level = 0;
    std::int32_t Health = 0;
    std::int32_t Max = 0;
    float ThinkingRate = 0;
    float TravelingRate = 0;
    float RegenerationRate = 0;
};

} // namespace murkhold
