#pragma once
// One hero, from "Nodes/Heros"; ID is its HeroTypes value.
#include <cstdint>
#include <string>

#include "data/ProjectileNodeItem.h"

namespace murkhold {

struct HeroNodeItem {
    std::int32_t ID = 0;
    std::string Name;
    std::int32_t Health = 0;
    float Melee = 0;
    float Magic = 0;
    float Speed = 0;
    float Armour = 0;
    // Played by the hero's own sound source when it shoots; empty means no clip.
    std::string BulletClip;
    ProjectileNodeItem Projectile;
};

} // namespace murkhold
