#pragma once
// One collider entry of a definition file: a projectile's collider and sprite for one firing
// direction (monsters, heroes), or one box collider of a door.
#include <cstdint>

#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace murkhold {

struct ColliderNodeItem {
    DirectionTypes Direction = DirectionTypes::None;
    // The projectile's sprite is "Cell" + CellNumber.
    std::int32_t CellNumber = 0;
    engine::Vector2 Offset;
    engine::Vector2 Size;
    engine::Vector3 StartOffset;

    ColliderNodeItem() = default;
    ColliderNodeItem(float offsetX, float offsetY, float sizeX, float sizeY)
        : Offset(offsetX, offsetY), Size(sizeX, sizeY) {}
    ColliderNodeItem(engine::Vector2 offset, engine::Vector2 size) : Offset(offset), Size(size) {}
    ColliderNodeItem(DirectionTypes direction, std::int32_t cellNumber, engine::Vector2 offset,
                     engine::Vector2 size, engine::Vector3 startOffset)
        : Direction(direction), CellNumber(cellNumber), Offset(offset), Size(size), StartOffset(startOffset) {
    }
};

// A projectile's collider entry; the same record.
struct ProjectileColliderNodeItem : ColliderNodeItem {
    using ColliderNodeItem::ColliderNodeItem;
};

} // namespace murkhold
