/*
 * Turns player input and level starts into actions on the hero. Hero_Define creates or moves the
 * hero and leaves it in the shared game context, where the other methods look it up again at each
 * call, so they do nothing while there is none. WireControls subscribes the joystick and fire
 * button handlers, which pass direction and firing on to the hero. AddProjectile builds a shot
 * from the hero's definition, and Hero_MovementChanged restarts the idle timer.
 */
#include "rules/HeroControl.h"

#include <string>

#include "actors/EntityComponent.h"
#include "actors/HeroComponent.h"
#include "actors/ProjectileComponent.h"
#include "data/ResourceNames.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "geometry/LocationComponent.h"
#include "input/ButtonPressedChangedEventArgs.h"
#include "input/ControlsComponent.h"
#include "input/DirectionChangedEventArgs.h"
#include "input/FixedJoystick.h"
#include "input/GameButtonComponent.h"
#include "persistence/DeviceState.h"
#include "persistence/SettingsState.h"
#include "rules/GameContext.h"
#include "rules/LevelSounds.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

// The hero's default sprite (standing, facing north) by hero type.
std::int32_t HeroSprite(HeroTypes hero) {
    // The types lie 48 cells apart: Warrior 3, Valkyrie 3 + 48 = 51, and so on. Hero_Define turns
    // the number into a sprite name such as "Cell51"; a type not listed gets "Cell0".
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

void HeroControl::Hero_Define(HeroTypes heroType, engine::Vector3 location) {
    const std::string name = ResourceNames::HeroObjectName(heroType);
    // The hero lives from level to level: on a later level it is only moved.
    HeroComponent* placed = mGame.Hero();
    engine::GameObject* existing = placed ? &placed->gameObject() : nullptr;
    // A hero marked destroyed also counts as missing here, so a new one is built after a death.
    if (!existing) {
        const HeroNodeItem* definition =
            mGame.Definitions ? mGame.Definitions->FindHeroNode(heroType) : nullptr;
        // Without a definition nothing is created and the hero reference stays as it was.
        if (!definition) return;
        engine::GameObject* obj = mGame.Builder->DefineEntity(
            &mGame.SpriteAnimations, nullptr, ResourceNames::HeroTemplate(heroType), name, location,
            "Cell" + std::to_string(HeroSprite(heroType)), false);
        if (!obj) return;
        obj->AddComponent<LocationComponent>();
        auto* hero = obj->AddComponent<HeroComponent>();
        // The reference must be stored before the counters are read: the check after
        // CountersFromRecord asks mGame.Hero(), and with the reference unset it would leave the
        // method each time.
        mGame.HeroRef = hero;
        hero->Initialise(mGame.Rules);
        hero->HeroType(heroType);
        CountersFromRecord();
        // The health write may have ended the game already.
        if (!mGame.Hero()) return;
        // These values come from the hero's definition and not from the progress record, so they
        // start the same in each new game with that definition.
        hero->Speed(definition->Speed);
        hero->Melee(definition->Melee);
        hero->Magic(definition->Magic);
        hero->Armour(definition->Armour);
        if (const SettingsState* settings = mGame.Settings()) hero->ControlType(settings->ControlType());
        // A new hero starts with its input off, and nothing in this method turns it on again.
        hero->DisableInput(true);
        // An empty clip name leaves the hero's audio source as it is.
        if (!definition->BulletClip.empty())
            if (engine::AudioSource* source = hero->Audio())
                source->clip(engine::AudioClip::Load("SoundFX/" + definition->BulletClip));
        // Played only for a newly created hero on level 1; a game resumed at level 5 creates its
        // hero without this sound.
        if (mGame.LevelNumber == 1) mGame.PlaySound(LevelSounds::NewGame);
    } else {
        // Only the position changes. Counters, speed and control type carry over, and heroType is
        // not applied to the hero that is already there.
        existing->transform().position(location);
    }
    // Done on both paths, so the remembered position is the new starting place and not a spot on
    // the previous level.
    if (HeroComponent* hero = mGame.Hero()) mGame.HeroOldPosition = hero->transform().position();
}

// Without a record the counters keep their values. With one, each counter written raises Changed,
// so listeners run before this returns.
void HeroControl::CountersFromRecord() {
    if (const DeviceState* record = mGame.Device()) mGame.Stats.FromRecord(*record);
}

// Each control is optional and is skipped when missing. Call UnwireControls before wiring again: a
// second call overwrites the stored handler numbers, and the earlier subscriptions could then no
// longer be removed.
void HeroControl::WireControls(ControlsComponent& controls) {
    // A handler may outlive the controller (the controls go later): it checks the owner is there.
    engine::Ref<engine::Behaviour> owner(&mOwner);
    if (FixedJoystick* stick = controls.FixedJoystick.get()) {
        mJoystick = engine::Ref<Joystick>(stick);
        mJoystickHandler = stick->DirectionChanged.Subscribe(
            [this, owner](Joystick* sender, const DirectionChangedEventArgs& e) {
                if (owner.get()) FixedJoystick_DirectionChanged(sender, e);
            });
    }
    if (GameButtonComponent* fire = controls.BtnFire.get()) {
        mFireButton = fire;
        mFireHandler = fire->PressedChanged.Subscribe(
            [this, owner](GameButtonComponent* sender, const ButtonPressedChangedEventArgs& e) {
                if (owner.get()) BtnFire_PressedChanged(sender, e);
            });
    }
}

void HeroControl::UnwireControls() {
    // The references give null when a control went first, and then there is nothing to unsubscribe
    // from.
    if (Joystick* stick = mJoystick.get()) stick->DirectionChanged.Unsubscribe(mJoystickHandler);
    if (GameButtonComponent* fire = mFireButton.get()) fire->PressedChanged.Unsubscribe(mFireHandler);
}

void HeroControl::FixedJoystick_DirectionChanged(Joystick* sender, const DirectionChangedEventArgs& e) {
    HeroComponent* hero = mGame.Hero();
    if (!hero) return;
    if (e.IsMoving()) {
        // NearestAnchor belongs to FixedJoystick, so another kind of sender, or a null one, falls
        // back to the stick of the on-screen controls.
        const FixedJoystick* stick = dynamic_cast<FixedJoystick*>(sender);
        if (!stick)
            if (GameScreen* screen = mGame.Screen())
                if (ControlsComponent* controls = screen->OnScreenControls())
                    stick = controls->FixedJoystick.get();
        const DirectionAnchorComponent* anchor = stick ? stick->NearestAnchor() : nullptr;
        // With no anchor to read, the hero keeps its present direction instead of stopping.
        if (!anchor) return;
        const DirectionItem& d = anchor->Direction;
        // A moving hero gets the anchor's move vector and walking animation.
        hero->UpdateDirection(DirectionItem{d.DirectionType, d.MoveDirection, {}, {}, d.AnimationDirection});
    } else {
        const DirectionItem& current = hero->CurrentDirection();
        // The empty move direction stops the hero, while the kept direction type and its idle
        // animation leave it facing the same way.
        hero->UpdateDirection(DirectionItem{current.DirectionType, {}, {}, {}, current.IdleAnimation});
    }
}

void HeroControl::BtnFire_PressedChanged(GameButtonComponent*, const ButtonPressedChangedEventArgs& e) {
    if (HeroComponent* hero = mGame.Hero()) hero->UpdateFiring(e.Pressed());
}

const ColliderNodeItem* HeroControl::FindHeroBullet(const HeroNodeItem& hero, DirectionTypes direction) {
    return hero.Projectile.FindCollider(direction);
}

// Builds one shot at the shooter's position. A missing definition, an empty collider list or no
// collider for the direction means no shot, and this is checked before any object is made.
void HeroControl::AddProjectile(HeroComponent& shooter, DirectionTypes direction) {
    HeroComponent* hero = &shooter;
    const HeroNodeItem* definition =
        mGame.Definitions ? mGame.Definitions->FindHeroNode(hero->HeroType()) : nullptr;
    if (!definition || definition->Projectile.Colliders.empty()) return;
    const ColliderNodeItem* collider = FindHeroBullet(*definition, direction);
    if (!collider) return;
    engine::GameObject* obj = mGame.Builder->DefineEntity(
        &mGame.SpriteAnimations, nullptr, "Prefabs/Objects/Projectiles/HeroProjectile", "Hero Projectile",
        hero->transform().position(), "Cell" + std::to_string(collider->CellNumber), false);
    if (!obj) return;
    auto* box = obj->AddComponent<engine::BoxCollider2D>();
    // The box is taken from the collider entry for this direction, so shots flying north and east
    // can differ in extent as well as in sprite.
    box->isTrigger(true);
    box->offset(collider->Offset);
    box->size(collider->Size);
    auto* shot = obj->AddComponent<ProjectileComponent>();
    shot->ParentType(ParentTypes::Hero);
    shot->Initialise(mGame.Rules);
    // Speed and damage are the definition's values; the hero's power-up counters are not added
    // here.
    shot->Speed(definition->Projectile.Speed);
    shot->Direction(direction);
    shot->Damage(definition->Projectile.Damage);
}

void HeroControl::Hero_MovementChanged() {
    if (HeroComponent* hero = mGame.Hero()) mGame.HeroOldPosition = hero->transform().position();
    // The timer goes back to 30 seconds even when no hero is found; only the position depends on
    // one.
    mGame.HeroMovementTimer = GameContext::IdleSeconds;
}

// The swap flag is read for north and south only: North gives (0, 1, 0), or (0, -1, 0) with swap,
// while NorthEast is (1, 1, 0) either way. Diagonals take a full step on both axes, so they are
// about 1.41 long.
engine::Vector3 HeroControl::DirectionToVector(DirectionTypes direction, bool swap) {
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
    // Any other value gives no movement, so adding the result to a position leaves it unchanged.
    default:
        return {0, 0, 0};
    }
}

DirectionTypes HeroControl::SimplifyDirection(DirectionTypes direction) {
    // The folding rule lives in DirectionItem, so a temporary item is made with just its direction
    // filled in.
    return DirectionItem{direction, {}, {}, {}, {}}.SimplifyDirection();
}

} // namespace Scenes::GameScene
