#pragma once
// One breakable wall tile, from "Nodes/BreakableWalls"; found by the cell id of its level cell.
#include <cstdint>

namespace murkhold {

struct BreakableWallNodeItem {
    std::int32_t TileNumber = 0;
    float Health = 0;
};

} // namespace murkhold
