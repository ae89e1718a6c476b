// The hero rules of the game scene controller: placing the hero, the joystick and the fire button,
// the hero's shots, melee and movement reports, and two direction helpers.
#include <string>

#include "actors/EntityComponent.h"
#include "actors/HeroComponent.h"
#include "geometry/LocationComponent.h"
#include "actors/ProjectileComponent.h"
#include "data/ResourceNames.h"
#include "input/ButtonPressedChangedEventArgs.h"
#include "input/ControlsComponent.h"
#include "input/DirectionChangedEventArgs.h"
#include "input/FixedJoystick.h"
#include "input/GameButtonComponent.h"
#include "persistence/DeviceState.h"
#include "persistence/SettingsState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/GameObject.h"
#include "rules/SceneManagerComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

// The hero's default sprite (standing, facing north) by hero type.
std::int32_t HeroSprite(HeroTypes hero) {
    // Each result becomes part of a sprite name: Wizard gives 99 and so "Cell99", Elf gives 147
    // and so "Cell147". The default 0 stands for a type without an entry of its own.
    switch (hero) {
    case HeroTypes::Warrior:
        return 3;
    case HeroTypes::Valkyrie:
        return 51;
    case HeroTypes::Wizard:
        return 99;
    case HeroTypes::Elf:
        return 147;
    default:
        return 0;
    }
}

} // namespace

// Places the hero at the start of a level. The existing hero is looked up by object name, and the
// name is derived from the type, so the same type must be passed on later levels for the hero to
// be found and moved.
void SceneManagerComponent::Hero_Define(HeroTypes heroType, engine::Vector3 location) {
    const std::string name = ResourceNames::HeroObjectName(heroType);
    engine::GameObject* existing = engine::GameObject::Find(name);
    if (!existing) {
        const HeroNodeItem* definition = mField.Definitions ? mField.Definitions->FindHeroNode(heroType) : nullptr;
        // Leaving here, or after a failed DefineEntity, keeps mHeroComponent unchanged.
        if (!definition) return;
        engine::GameObject* obj = mBuilder.DefineEntity(&mSpriteAnimations, nullptr, ResourceNames::HeroTemplate(heroType), name,
                                               location, "Cell" + std::to_string(HeroSprite(heroType)), false);
        if (!obj) return;
        obj->AddComponent<LocationComponent>();
        auto* hero = obj->AddComponent<HeroComponent>();
        // Stored before the counters are loaded, since loading them raises Changed and the code
        // reacting to it may need the hero.
        mHeroComponent = hero;
        hero->Initialise(this);
        hero->HeroType(heroType);
        // Health is the last counter loaded, so the other counters are already in place when a
        // health of 0 is noticed.
        CountersFromRecord();
        // The health write may have ended the game already.
        if (!Hero()) return;
        // Set only after the hero is known to have survived the loading of its counters; an early
        // return above leaves these values unset.
        hero->Speed(definition->Speed);
        hero->Melee(definition->Melee);
        hero->Magic(definition->Magic);
        hero->Armour(definition->Armour);
        // Without a settings record the hero keeps the control type it was created with.
        if (const SettingsState* settings = SettingsRecord()) hero->ControlType(settings->ControlType());
        // Input stays off when this method ends, so the hero does not answer the controls until
        // other code enables it.
        hero->DisableInput(true);
        if (!definition->BulletClip.empty())
            if (engine::AudioSource* source = hero->Audio())
                source->clip(engine::AudioClip::Load("SoundFX/" + definition->BulletClip));
        // Tied to creating the hero on level 1. Moving an existing hero plays nothing, whatever
        // the level number.
        if (mLevelNumber == 1) PlaySound("newgame");
    } else {
        // A hero that is already there keeps its counters, speed and control type; the record is
        // not read again.
        existing->transform().position(location);
    }
    // The hero is asked for again because either path may have led here. The remembered position
    // is set to the new place, so the jump between levels is not carried over.
    if (HeroComponent* hero = Hero()) mHeroOldPosition = hero->transform().position();
}

void SceneManagerComponent::CountersFromRecord() {
    // A missing record is no error: the counters simply stay as they are.
    if (const DeviceState* record = Device()) mStats.FromRecord(*record);
}

// Translates a joystick event into a complete DirectionItem for the hero. A moving stick takes its
// direction from the nearest anchor, and a released one reuses the hero's own last direction.
void SceneManagerComponent::FixedJoystick_DirectionChanged(Joystick* sender, const DirectionChangedEventArgs& e) {
    HeroComponent* hero = Hero();
    if (!hero) return;
    if (e.IsMoving()) {
        const FixedJoystick* stick = dynamic_cast<FixedJoystick*>(sender);
        // Only a FixedJoystick has anchors. If the sender is not one, each link from the screen to
        // its controls is checked, since any of them may be missing.
        if (!stick)
            if (GameScreen* screen = Screen())
                if (ControlsComponent* controls = screen->OnScreenControls()) stick = controls->FixedJoystick.get();
        const DirectionAnchorComponent* anchor = stick ? stick->NearestAnchor() : nullptr;
        if (!anchor) return;
        const DirectionItem& d = anchor->Direction;
        // The two empty fields are left at their defaults; the last one carries the animation for
        // walking in this direction.
        hero->UpdateDirection(DirectionItem{d.DirectionType, d.MoveDirection, {}, {}, d.AnimationDirection});
    } else {
        const DirectionItem& current = hero->CurrentDirection();
        // A hero walking east keeps the type East but gets an empty move direction and the idle
        // animation of its current item.
        hero->UpdateDirection(DirectionItem{current.DirectionType, {}, {}, {}, current.IdleAnimation});
    }
}

void SceneManagerComponent::BtnFire_PressedChanged(GameButtonComponent*, const ButtonPressedChangedEventArgs& e) {
    // Press and release arrive through the same event, so the released state also reaches the hero
    // and ends the firing.
    if (HeroComponent* hero = Hero()) hero->UpdateFiring(e.Pressed());
}

const ColliderNodeItem* SceneManagerComponent::FindHeroBullet(const HeroNodeItem& hero, DirectionTypes direction) {
    return hero.Projectile.FindCollider(direction);
}

// Creates a shot for the sender. The cast also turns a null sender away, and the definition is
// looked up by the hero's own type, so each type fires its own projectile.
void SceneManagerComponent::AddProjectile(engine::Behaviour* sender, DirectionTypes direction) {
    auto* hero = dynamic_cast<HeroComponent*>(sender);
    if (!hero) return; // only the hero shoots so far
    const HeroNodeItem* definition = mField.Definitions ? mField.Definitions->FindHeroNode(hero->HeroType()) : nullptr;
    if (!definition || definition->Projectile.Colliders.empty()) return;
    const ColliderNodeItem* collider = FindHeroBullet(*definition, direction);
    // The collider entry supplies the sprite cell as well as the box, so without one there is
    // nothing to show and no shot is made.
    if (!collider) return;
    engine::GameObject* obj = mBuilder.DefineEntity(&mSpriteAnimations, nullptr, "Prefabs/Objects/Projectiles/HeroProjectile",
                                           "Hero Projectile", hero->transform().position(),
                                           "Cell" + std::to_string(collider->CellNumber), false);
    if (!obj) return;
    auto* box = obj->AddComponent<engine::BoxCollider2D>();
    box->isTrigger(true);
    // Offset and size are specific to the direction of the shot.
    box->offset(collider->Offset);
    box->size(collider->Size);
    auto* shot = obj->AddComponent<ProjectileComponent>();
    shot->ParentType(ParentTypes::Hero);
    shot->Initialise(this);
    // The projectile's figures come straight from the definition, without any bonus from the
    // hero's counters.
    shot->Speed(definition->Projectile.Speed);
    shot->Direction(direction);
    shot->Damage(definition->Projectile.Damage);
}

void SceneManagerComponent::Hero_MovementChanged() {
    if (HeroComponent* hero = Hero()) mHeroOldPosition = hero->transform().position();
    // Restarts the idle countdown in full, whether or not the hero was found for the position
    // above.
    mHeroMovementTimer = IdleSeconds;
}

// Touching a monster does nothing while there are no monster rules.
void SceneManagerComponent::Hero_Melee(EntityComponent*) {}

// Without swap y grows upwards, so South is (0, -1, 0); with swap it becomes (0, 1, 0). The other
// six directions do not look at swap.
engine::Vector3 SceneManagerComponent::DirectionToVector(DirectionTypes direction, bool swap) {
    switch (direction) {
    case DirectionTypes::North:
        return {0, swap ? -1.0f : 1.0f, 0};
    case DirectionTypes::NorthEast:
        return {1, 1, 0};
    case DirectionTypes::East:
        return {1, 0, 0};
    case DirectionTypes::SouthEast:
        return {1, -1, 0};
    case DirectionTypes::South:
        return {0, swap ? 1.0f : -1.0f, 0};
    case DirectionTypes::SouthWest:
        return {-1, -1, 0};
    case DirectionTypes::West:
        return {-1, 0, 0};
    case DirectionTypes::NorthWest:
        return {-1, 1, 0};
    // An unlisted direction yields the zero vector, which callers can add without moving anything.
    default:
        return {0, 0, 0};
    }
}

DirectionTypes SceneManagerComponent::SimplifyDirection(DirectionTypes direction) {
    // Only the direction type matters to this call, so the temporary item leaves its other fields
    // empty.
    return DirectionItem{direction, {}, {}, {}, {}}.SimplifyDirection();
}

} // namespace Scenes::GameScene
