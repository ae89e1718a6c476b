#pragma once
// Traps: stepping on a trap cell fires its trap once. Its own cells go from the trap layer, then
// its tasks rewrite the maze (clearing cells, building floors, walls and breakable walls; see
// data/TrapFiring.h for the rule the game and the level checker share). The maze rewriting is seen
// and heard: dust over every cell that changed and a rumble; a trap that only goes clacks.
#include <cstdint>

#include <string_view>

#include "data/TrapFiring.h"
#include "engine/core/Math.h"

namespace murkhold {
class TrapComponent;
struct TrapNodeItem;
} // namespace murkhold

namespace Scenes::GameScene {

struct GameContext;

// A short effect from the template at `path` on the field (it removes itself when its animation
// ends); the traps' dust and the teleporters' shimmer.
void AddEffect(GameContext& game, std::string_view path, engine::Vector3 position);

class Traps {
public:
    static constexpr std::string_view DustTemplate = "Prefabs/Objects/Effects/TrapDust";
    static constexpr std::string_view RumbleClip = "traprumble";
    // Dust clouds of one firing at most; a trap rewriting a whole hall needs no more to be seen.
    static constexpr int MaxDust = 48;

    explicit Traps(GameContext& game) : mGame(game) {}

    // The hero touched the trap cell `trap` stands on. Nothing happens for a cell number no trap
    // lists.
    murkhold::TrapFiringResult TrapCollision(const murkhold::TrapComponent& trap);
    // Fires one trap on the level being played.
    murkhold::TrapFiringResult Fire(const murkhold::TrapNodeItem& trap);

private:
    GameContext& mGame;
};

} // namespace Scenes::GameScene
