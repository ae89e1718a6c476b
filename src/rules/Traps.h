#pragma once
// Traps: stepping on a trap cell fires its trap once. Its own cells go from the trap layer, then
// its tasks rewrite the maze (clearing cells, building floors, walls and breakable walls; see
// data/TrapFiring.h for the rule the game and the level checker share). The maze rewriting is seen
// and heard: dust over every cell that changed and a rumble; a trap that only goes clacks.
#include <cstdint>

#include "data/TrapFiring.h"
#include "rules/FieldAccess.h"

namespace murkhold {
class TrapComponent;
struct TrapNodeItem;
}

namespace Scenes::GameScene {

class Traps {
public:
    static constexpr std::string_view DustTemplate = "Prefabs/Objects/Effects/TrapDust";
    static constexpr std::string_view RumbleClip = "traprumble";
    // Dust clouds of one firing at most; a trap rewriting a whole hall needs no more to be seen.
    static constexpr int MaxDust = 48;

    explicit Traps(FieldAccess& field) : mField(field) {}

    // The hero touched the trap cell `trap` stands on. Nothing happens for a cell number no trap
    // lists.
    murkhold::TrapFiringResult TrapCollision(const murkhold::TrapComponent& trap);
    // Fires one trap on the level being played.
    murkhold::TrapFiringResult Fire(const murkhold::TrapNodeItem& trap);

private:
    FieldAccess& mField;
};

} // namespace Scenes::GameScene
