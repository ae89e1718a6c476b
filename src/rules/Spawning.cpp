/*
 * Turns monster definitions into live field objects and keeps generators supplied with them. A
 * release draws a side, probes it, and passes the position with the generator itself to
 * AddMonster, which looks up the definition, has the level builder create the object and then
 * copies the definition's values onto a new MonsterComponent. The game context supplies the
 * definitions, the builder, the parent object, the rules and the mode. A monster remembers its
 * generator by name, the same key FindGenerator searches by.
 */
#include "rules/Spawning.h"

#include <string>

#include "actors/GeneratorComponent.h"
#include "actors/MonsterComponent.h"
#include "data/MonsterNodeItem.h"
#include "data/Project.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "geometry/Bearings.h"
#include "geometry/LocationComponent.h"
#include "rules/GameContext.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

// Bearings run clockwise, so index 3 is 135 degrees and gives (1, -1, 0), one cell right and one
// down. An index outside 0 to 7 gives a zero offset, which would put the monster on the
// generator's own cell.
engine::Vector3 Spawning::ReleaseOffset(int a) {
    static constexpr engine::Vector3 offsets[8] = {{0, 1, 0},  {1, 1, 0},   {1, 0, 0},  {1, -1, 0},
                                                   {0, -1, 0}, {-1, -1, 0}, {-1, 0, 0}, {-1, 1, 0}};
    return a >= 0 && a < 8 ? offsets[a] : engine::Vector3{0, 0, 0};
}

void Spawning::GeneratorEntity(GeneratorComponent& generator) {
    // Leaving here, or below for want of a location, keeps the regenerating flag and the countdown
    // as they were, unlike a blocked release.
    if (generator.Count() >= generator.Max()) return;
    const auto* location = generator.GetComponent<LocationComponent>();
    if (!location) return;
    // The same index sets the bearing of the probe and the offset of the release, so the cell
    // tested is the cell filled.
    const int a = engine::Random::Range(0, 8);
    const engine::Vector2 start = location->Position(a * 45, 0.01f);
    // Anything on the neighbouring cell (a wall, an item, a monster, the hero) blocks the release.
    const bool blocked =
        Bearings::CollisionLine2D(static_cast<float>(a * 45), start, 1, generator.Mode(), ReleaseLineSeconds);
    if (!blocked) {
        const engine::Vector3 position = generator.transform().position() + ReleaseOffset(a);
        // The facing is a second draw, independent of the release side; the + 1 keeps the enum's
        // zero value from being drawn.
        const auto direction = FromInt<DirectionTypes>(engine::Random::Range(0, 8) + 1);
        // The generator type is cast by number, so both enums must number their kinds alike.
        AddMonster(FromInt<MonsterTypes>(ToInt(generator.GeneratorType())), position, direction, &generator,
                   generator.Level(), 0);
        // Counted even when no monster could be made, so a generator without definitions stops.
        generator.Count(generator.Count() + 1);
    }
    generator.IsRegenerating(false);
    generator.RegenerationSeconds(generator.RegenerationRate());
}

MonsterComponent* Spawning::AddMonster(MonsterTypes monsterType, engine::Vector3 position,
                                       DirectionTypes direction, GeneratorComponent* generator,
                                       std::int32_t level, std::int32_t cellId) {
    const Project* project = mGame.Definitions.get();
    const MonsterNodeItem* definition =
        project ? project->FindMonsterNode(monsterType, level, cellId) : nullptr;
    // A missing project and a missing definition end the same way, before any object is made.
    if (!definition) {
        engine::Debug::Log("Cell id is:" + std::to_string(cellId));
        engine::Debug::Log("Monster node is null");
        return nullptr;
    }
    // Kind and level are read from the definition found, not from the arguments, because a match
    // by cell id may differ from what was asked for. A level 2 ghost is named "Ghost(L2)" but is
    // still built from the "Ghost" template.
    const std::string typeName(NameOf(definition->MonsterType));
    if (!mGame.Builder) return nullptr;
    engine::GameObject* obj = mGame.Builder->DefineEntity(
        nullptr, mGame.Parent, std::string(MonsterFolder) + typeName,
        typeName + "(L" + std::to_string(definition->Level) + ")", position, {}, true);
    if (!obj) return nullptr;
    // One template a kind; the higher levels wear their own colours, from their own animations.
    if (definition->Level >= 2)
        if (auto* animator = obj->GetComponent<engine::Animator>())
            if (auto controller = engine::AnimatorController::Load("Animations/" + typeName + "L" +
                                                                   std::to_string(definition->Level)))
                animator->controller(std::move(controller));
    obj->AddComponent<LocationComponent>();
    auto* monster = obj->AddComponent<MonsterComponent>();
    monster->Initialise(mGame.Rules);
    monster->Level(definition->Level);
    // White leaves the sprite's own colours unchanged, so only the alpha has an effect.
    monster->Colour({1, 1, 1, definition->Alpha});
    monster->CellID(definition->CellID);
    monster->Mode(mGame.Mode);
    monster->MonsterType(definition->MonsterType);
    monster->DirectionType(direction);
    monster->Points(definition->Points);
    monster->Speed(definition->Speed);
    monster->Health(static_cast<float>(definition->Health));
    monster->Melee(definition->Melee);
    monster->MeleeDelay(definition->MeleeDelay);
    monster->MeleeClip(definition->MeleeClip.value_or(""));
    monster->ProjecTileRate(definition->Projectile.RegenerationRate);
    // A generator's rates replace those of the definition; a monster made without one keeps the
    // definition's and is given no generator name here.
    if (generator) {
        monster->ThinkingRate(generator->ThinkingRate());
        monster->TravelingRate(generator->TravelingRate());
        monster->GeneratorName(generator->gameObject().name());
    } else {
        monster->ThinkingRate(definition->ThinkingRate);
        monster->TravelingRate(definition->TravelingRate);
    }
    return monster;
}

// Names should be unique among live generators, since the first match wins. Destroyed objects are
// passed over, so a monster whose generator is gone gets null.
engine::GameObject* Spawning::FindGenerator(std::string_view name) {
    for (engine::GameObject* obj : engine::GameObject::FindGameObjectsWithTag("Generator"))
        if (obj->name() == name && !obj->destroyed()) return obj;
    return nullptr;
}

const ColliderNodeItem* Spawning::FindMonsterBullet(const MonsterNodeItem& monster,
                                                    DirectionTypes direction) {
    return monster.Projectile.FindCollider(direction);
}

// Higher levels use lower cell numbers: a level 1 ghost generator shows Cell35 and a level 3 one
// Cell33, while the others go from Cell38 to Cell36. Call it again after a level change, as the
// sprite is set only here.
void Spawning::GeneratorLevelChanged(GeneratorComponent& generator) {
    const engine::SpriteSheet::SpriteList sprites = engine::SpriteSheet::LoadAll("Sprite Sheets/items");
    const std::int32_t number =
        (generator.GeneratorType() == GeneratorTypes::GHOST ? 36 : 39) - generator.Level();
    if (auto* renderer = generator.GetComponent<engine::SpriteRenderer>())
        renderer->sprite(LevelBuilder::FindSprite(sprites, "Cell" + std::to_string(number)));
}

} // namespace Scenes::GameScene
