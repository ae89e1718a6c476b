#pragma once
// One door tile, from "Nodes/Doors"; found by the cell id of its level cell.
#include <cstdint>
#include <vector>

#include "data/ColliderNodeItem.h"
#include "data/Vocabulary.h"

namespace murkhold {

struct DoorNodeItem {
    std::int32_t TileNumber = 0;
    DoorTypes DoorType = DoorTypes::None;
    // Extra box colliders of the door object (offset and size only).
    std::vector<ColliderNodeItem> Colliders;
};

} // namespace murkhold
