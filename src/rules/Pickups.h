#pragma once
// The pickup rules: what the hero gains from a pickup, keys and the runs of doors they open (the
// door network of level layer 3), every door opening at once, and the floating score markers.
#include <cstdint>

#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace murkhold {
class DoorComponent;
class ScoreComponent;
class TreasureComponent;
} // namespace murkhold

namespace Scenes::GameScene {

struct GameContext;

class Pickups {
public:
    explicit Pickups(GameContext& game) : mGame(game) {}

    // Food, cider and poison change health; keys and potions go into the pocket while it has room
    // (a key also scores); a chest scores and shows a 70 marker over the hero. A pickup taken
    // plays its sound and goes; one refused stays on the floor.
    void TreasureEntityHit(murkhold::TreasureComponent* pickup);
    // With a key: opens the run of doors the door belongs to and uses the key.
    void DoorEntityHit(murkhold::DoorComponent* door);
    // Opens the run of connected doors of type t (or Both) that starts at `start`, spreading up,
    // down, left and right through the level grid. Works through an explicit list of doors to visit,
    // so a run as long as the map does not deepen the call stack.
    void DeleteDoor(murkhold::DoorTypes t, engine::GameObject* start);
    // Every door of level layer 3 opens (the idle timer ran out).
    void OpenAllDoors();
    // A score marker with sprite "Cell<number>" of "Sprite Sheets/items" for `seconds`.
    void AddScore(engine::Vector3 position, std::int32_t number, float seconds);
    void ScoreEntityHit(murkhold::ScoreComponent* marker);

private:
    GameContext& mGame;
};

} // namespace Scenes::GameScene
