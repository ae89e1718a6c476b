#pragma once
// What the level builder is handed instead of finding it in the scene: the object every built
// thing hangs under, the definitions of the level set (with the level being played), the rules the
// built actors report to, and who places the actors that are no tiles (the hero, monsters).
#include <cstdint>
#include <memory>

#include "data/Project.h"
#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace murkhold {

class ActorEvents;
class GeneratorComponent;

// The builder leaves placing the hero and the monsters to the rules.
class FieldActors {
public:
    virtual ~FieldActors() = default;
    virtual void Hero_Define(HeroTypes heroType, engine::Vector3 location) = 0;
    virtual void AddMonster(MonsterTypes monsterType, engine::Vector3 position, DirectionTypes direction,
                            GeneratorComponent* generator, std::int32_t level, std::int32_t cellId) = 0;
    // Destroys every rock, projectile and explosion; clearing a level runs it first.
    virtual void ClearMissiles() = 0;
};

struct FieldContext {
    // Every object of the field is a child of it, so clearing a level destroys them all.
    engine::GameObject* Parent = nullptr;
    // Null before the definitions are loaded.
    std::unique_ptr<Project> Definitions;
    ActorEvents* Rules = nullptr;
    FieldActors* Actors = nullptr;
    HeroTypes HeroType = HeroTypes::None;
    // Generators take it on (Debug draws their line casts).
    ModeType Mode = ModeType::Run;

    LevelItem* Level() const { return Definitions ? Definitions->Level.get() : nullptr; }
};

} // namespace murkhold
