#pragma once
// Monsters entering the field: on the enemy cells of a level as it is built, and released by the
// generators while it is played. A generator's release tries one of the eight cells around it at
// random; a blocked one costs a full period, like a release.
#include <cstdint>
#include <string_view>

#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}
namespace murkhold {
class GeneratorComponent;
class MonsterComponent;
struct ColliderNodeItem;
struct MonsterNodeItem;
} // namespace murkhold

namespace Scenes::GameScene {

struct GameContext;

class Spawning {
public:
    // Where monsters are made: the folder of their templates, one per kind ("Ghost", "Grunt", ...).
    static constexpr std::string_view MonsterFolder = "Prefabs/Objects/Monsters/";
    // Seconds the probe line of a release shows in Debug mode.
    static constexpr float ReleaseLineSeconds = 10;

    explicit Spawning(GameContext& game) : mGame(game) {}

    // One release attempt of a generator whose countdown ran out: a monster on a free neighbouring
    // cell (the count grows), or none when the cell drawn is blocked; the countdown starts again
    // either way. A full generator is left as it is.
    void GeneratorEntity(murkhold::GeneratorComponent& generator);
    // A monster of the definition found for (type, level) or, failing that, for the cell id, made
    // from its kind's template as a child of the field. With a generator, the generator's rates and
    // name go to the monster. Null (with a debug line) when there is no such definition or template.
    murkhold::MonsterComponent* AddMonster(murkhold::MonsterTypes monsterType, engine::Vector3 position,
                                           murkhold::DirectionTypes direction,
                                           murkhold::GeneratorComponent* generator, std::int32_t level,
                                           std::int32_t cellId);
    // The generator's picture for its level, from "Sprite Sheets/items": Cell(36 - level) for a
    // ghost generator, Cell(39 - level) for the others; no sprite when the sheet lacks it.
    static void GeneratorLevelChanged(murkhold::GeneratorComponent& generator);
    // The generator object of that name, or null.
    static engine::GameObject* FindGenerator(std::string_view name);
    // The first collider entry of the monster's shot for the direction, or null.
    static const murkhold::ColliderNodeItem* FindMonsterBullet(const murkhold::MonsterNodeItem& monster,
                                                               murkhold::DirectionTypes direction);
    // The offset of the neighbouring cell on bearing index a x 45 degrees (a = 0..7, north first).
    static engine::Vector3 ReleaseOffset(int a);

private:
    GameContext& mGame;
};

} // namespace Scenes::GameScene
