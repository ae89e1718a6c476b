#pragma once
// Teleporters: touching one moves the hero beside another teleporter of the level, chosen by
// distance and at random, on a free neighbouring cell in one of the four main directions (the rule
// the game and the level checker share is data/TeleportRule.h). Both ends of the jump shimmer and
// the teleporter's sound plays. A teleporter whose every target is walled in on all four sides
// leaves the hero where it is.
#include <optional>
#include <string_view>
#include <vector>

#include "data/TeleportRule.h"
#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace murkhold {
class TeleporterComponent;
}

namespace engine {
class GameObject;
}

namespace Scenes::GameScene {

struct GameContext;

class Teleporters {
public:
    static constexpr std::string_view ShimmerTemplate = "Prefabs/Objects/Effects/Teleport";

    explicit Teleporters(GameContext& game) : mGame(game) {}

    // The hero touched `sender`. Gives where the hero was put, or nothing when it stays.
    std::optional<engine::Vector3> TeleporterCollision(const murkhold::TeleporterComponent& sender);

    // Every teleporter of `teleporters` at the smallest distance from `position`, in list order;
    // empty for an empty list.
    static std::vector<engine::GameObject*>
    FindClosestTeleporters(const std::vector<engine::GameObject*>& teleporters, engine::Vector3 position);
    // Whether the hero can land beside `teleporter` in `direction`: the cell that way (north is the
    // row above) must lie on the map and hold nothing but floor on every layer. On success
    // `movement` is one world unit that way (north is +y), else zero.
    bool IsValidTeleporterMovement(const engine::GameObject* teleporter, murkhold::DirectionTypes direction,
                                   engine::Vector3& movement) const;

    // Every teleporter of the field, in the order the level builder made them (layer by layer, row by
    // row), as the scene lists them.
    std::vector<engine::GameObject*> FieldTeleporters() const;

private:
    GameContext& mGame;
};

} // namespace Scenes::GameScene
