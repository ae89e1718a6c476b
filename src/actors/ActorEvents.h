#pragma once
// What the actors of the field report to the game rules. The actors know only this interface; the
// game scene controller implements it and hands itself to every actor it (or the level builder)
// makes, so the actors never include the rules.
#include <cstdint>

#include "data/Vocabulary.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Behaviour;
class GameObject;
} // namespace engine

namespace Scenes::GameScene {
class CameraManagerComponent;
}

namespace murkhold {

class BreakableWallComponent;
class DoorComponent;
class EntityComponent;
class ExitComponent;
class ExplosionComponent;
class GeneratorComponent;
class HeroComponent;
class MonsterComponent;
class ProjectileComponent;
class RockComponent;
class ScoreComponent;
class SettingsState;
class TreasureComponent;

class ActorEvents {
public:
    virtual ~ActorEvents() = default;

    // The hero reached an entity; the entity's OnHeroTouch says what follows.
    virtual void EntityHit(EntityComponent* entity) = 0;
    // An entity's health changed; the entity's OnHealthChanged says what follows.
    virtual void EntityHealthChanged(EntityComponent* entity) = 0;

    // The reactions the entities choose from.
    virtual void TreasureEntityHit(TreasureComponent* pickup) = 0;
    virtual void ExitEntityHit(ExitComponent* exit) = 0;
    virtual void ScoreEntityHit(ScoreComponent* marker) = 0;
    virtual void DoorEntityHit(DoorComponent* door) = 0;
    virtual void GeneratorEntityHealthChanged(GeneratorComponent* generator) = 0;
    virtual void BreakableWallEntityHealthChanged(BreakableWallComponent* wall) = 0;

    // The hero.
    virtual void AddProjectile(engine::Behaviour* sender, DirectionTypes direction) = 0;
    virtual void Hero_MovementChanged() = 0;
    virtual void Hero_Melee(EntityComponent* entity) = 0;
    virtual void Hero_AnimationFinished(HeroComponent* hero, DirectionTypes direction) = 0;

    // Missiles.
    virtual void Projectile_Collision(ProjectileComponent* projectile, engine::GameObject* other) = 0;
    virtual void Explosion_Collision(ExplosionComponent* explosion) = 0;
    virtual void Rock_Animation(RockComponent* rock, float value) = 0;
    virtual void Rock_MovementFinished(RockComponent* rock) = 0;

    // Monsters: a blow on the hero, a change of a monster's health, and what a monster watches (the
    // hero's object and the camera follower, whose view decides whether it acts; null when absent).
    virtual void Monster_Melee(MonsterComponent* monster) = 0;
    virtual void MonsterEntityHealthChanged(MonsterComponent* monster) = 0;
    virtual engine::GameObject* HeroObject() = 0;
    virtual Scenes::GameScene::CameraManagerComponent* CameraFollower() = 0;

    // Fixed entities.
    virtual void TrapOrTeleporter_Collision(engine::Behaviour* sender) = 0;
    virtual void GeneratorEntity(GeneratorComponent* generator) = 0;
    virtual void GeneratorLevelChanged(GeneratorComponent* generator) = 0;

    // The player's settings (sound on or off); null when there are none.
    virtual SettingsState* SettingsRecord() = 0;
};

// An actor's hold on the rules it reports to: reads as null once the component that implements
// them is gone, so an actor that outlives the scene's controller reports to nobody.
class ActorEventsLink {
public:
    ActorEvents* get() const { return mComponent.get() ? mRules : nullptr; }
    // The rules must be a component of the scene (the game scene controller is one).
    void set(ActorEvents* rules) {
        auto* component = dynamic_cast<engine::Component*>(rules);
        mRules = component ? rules : nullptr;
        mComponent = component;
    }

private:
    engine::Ref<engine::Component> mComponent;
    ActorEvents* mRules = nullptr;
};

} // namespace murkhold
