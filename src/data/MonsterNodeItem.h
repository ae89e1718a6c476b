#pragma once
// One monster kind at one level, from "Nodes/Monsters".
#include <cstdint>
#include <optional>
#include <string>

#include "data/ProjectileNodeItem.h"
#include "data/Vocabulary.h"

namespace murkhold {

struct MonsterNodeItem {
    MonsterTypes MonsterType = MonsterTypes::None;
    std::string Name;
    std::int32_t Level = 0;
    float Alpha = 0;
    // Monsters placed by level cells are found by the cell id of their cell.
    std::int32_t CellID = 0;
    std::int32_t CellNumber = 0;
    std::int32_t Health = 0;
    float Speed = 0;
    float Melee = 0;
    float MeleeDelay = 0;
    std::optional<std::string> MeleeClip;
    std::int32_t Points = 0;
    ProjectileNodeItem Projectile;
    float ThinkingRate = 0;
    float TravelingRate = 0;
};

} // namespace murkhold
