#pragma once
// What a monster or hero fires: rate, speed, damage, sound and a collider entry per direction.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ColliderNodeItem.h"

namespace murkhold {

struct ProjectileNodeItem {
    float RegenerationRate = 0;
    float Speed = 0;
    std::int32_t Damage = 0;
    std::optional<std::string> ProjectileClip;
    std::vector<ColliderNodeItem> Colliders;

    // The first collider entry for the firing direction, or nullptr: no shot in that direction.
    const ColliderNodeItem* FindCollider(DirectionTypes direction) const {
        for (const auto& c : Colliders)
            if (c.Direction == direction) return &c;
        return nullptr;
    }
};

} // namespace murkhold
