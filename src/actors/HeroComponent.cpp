/*
 * Turns the direction item and firing flag written into the hero from outside into animation,
 * shots, movement and melee reports. Update settles the firing step first, since that may replace
 * the direction item, then derives mMovement from the item and clears it if a probe finds the way
 * blocked. FixedUpdate carries mMovement to the rigid body in the physics steps that follow.
 * Shots, steps and contacts are reported through mRules, and each use of that link or of an engine
 * component allows for its absence.
 */
#include "actors/HeroComponent.h"

#include <string>
#include <vector>

#include "actors/EntityComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "geometry/Bearings.h"
#include "geometry/CornerSlide.h"
#include "geometry/LocationComponent.h"
#include "persistence/SettingsState.h"

namespace murkhold {

std::string HeroComponent::IdleState(HeroTypes hero, DirectionTypes direction) {
    std::string name(NameOf(hero));
    name += "Idle";
    name += NameOf(direction);
    return name;
}

void HeroComponent::Awake() {
    mNoMovement = engine::Vector3::zero();
    mMovement = engine::Vector3::zero();
    mHeroType = HeroTypes::None;
    mDisableInput = false;
    mSpeed = 0;
    mProjectTileRate = DefaultProjectileRate;
    mProjectTileTimer = 0;
    mWeapon = mMelee = mArmour = 0;
    mCanFire = true;
    mIsFiring = false;
    mDirectionItem = DirectionItem{DirectionTypes::East, {}, {}, {}, {-1, 0}};
    // Both items start equal, so letting go of the fire control before any direction was reported
    // brings back this East item, not an empty one.
    mHeldDirection = mDirectionItem;
    mStandingToFire = false;
    mAnimator = GetComponent<engine::Animator>();
    mAudioSource = GetComponent<engine::AudioSource>();
    mRigidBody = GetComponent<engine::Rigidbody2D>();
    mLocationComponent = GetComponent<LocationComponent>();
    mRenderer = GetComponent<engine::SpriteRenderer>();
    mHits = {};
}

void HeroComponent::Start() {
    const int enemies = engine::Layers::NameToLayer("Enemies");
    // Shifting by a negative index is undefined, so a layer that is not found leaves the mask
    // empty. An index of 8 would give 256.
    mMask = enemies >= 0 ? 1u << enemies : 0u;
    mWallMask = engine::Layers::Mask({"Walls"});
    mCircle = GetComponent<engine::CircleCollider2D>();
    // A LocationComponent added after this component is found here.
    if (!mLocationComponent) mLocationComponent = GetComponent<LocationComponent>();
}

void HeroComponent::Update() {
    // This skips the firing step too, so the shot timer stands still. mMovement keeps its last
    // value, which is why FixedUpdate tests the flag again.
    if (mDisableInput) return;
    FixedJoyStick();
    mMovement = mDirectionItem.ToDirection();
    if (engine::Animator* animator = mAnimator.get()) {
        animator->SetFloat("HSpeed", mDirectionItem.CurrentAnimation.x);
        animator->SetFloat("VSpeed", mDirectionItem.CurrentAnimation.y);
        animator->SetInteger("Direction", ToInt(mDirectionItem.DirectionType));
    }
    if (mDirectionItem.DirectionType == DirectionTypes::None) return;
    const LocationComponent* location = mLocationComponent.get();
    if (!location) return;
    Linecast lines[3];
    const int count = Bearings::DirectionToLinecasts(mDirectionItem.DirectionType, *location, mSpeed,
                                                     engine::Time::fixedDeltaTime(), lines);
    if (count == 0) return;
    mValid = true;
    // One blocked line is enough to stop the hero, so mValid is still true after the loop only if
    // all the lines were clear.
    for (const Linecast& line : std::span<const Linecast>(lines, static_cast<std::size_t>(count))) {
        mValid = Bearings::IsValidDirection(line.Start, line.End, ModeType::Run, mHits, mMask);
        if (!mValid) {
            // Only the movement is dropped. The direction item stays, so the next frame probes the
            // same way again and the hero walks on without new input once the way is clear.
            mMovement = mNoMovement;
            break;
        }
    }
}

void HeroComponent::FixedJoyStick() {
    // With frames of 0.125 s a full wait of 0.3 runs 0.175, 0.05, -0.075, so the third frame may
    // fire. The timer may sink far below 0 while nothing is fired; Shoot assigns the rate instead
    // of adding it, so no shots pile up.
    if (mCanFire) mProjectTileTimer -= engine::Time::deltaTime();
    switch (mControlType) {
    case ControlTypes::Modern:
        if (mIsFiring && mCanFire && mProjectTileTimer <= 0) Shoot(mDirectionItem.DirectionType);
        break;
    case ControlTypes::Classic:
        // The item is rebuilt in each frame of firing from its current type, so a direction
        // reported meanwhile turns the hero on the spot. mHeldDirection is left alone here and
        // keeps the walking values for the release.
        if (mIsFiring) {
            // Standing still, facing the same way, while the fire control is held.
            mDirectionItem =
                DirectionItem{mDirectionItem.DirectionType, {}, {}, {}, mDirectionItem.IdleAnimation};
            mStandingToFire = true;
            if (mCanFire && mProjectTileTimer <= 0) Shoot(mDirectionItem.DirectionType);
        } else if (mStandingToFire) {
            // Fire let go: walk on the way the controls are held now.
            mStandingToFire = false;
            mDirectionItem = mHeldDirection;
        }
        break;
    default:
        break;
    }
}

void HeroComponent::Shoot(DirectionTypes direction) {
    // Cleared before the rules are called, so that a CanFire they might make during AddProjectile
    // is not overwritten.
    mCanFire = false;
    if (auto* controller = mRules.get()) controller->AddProjectile(this, direction);
    mProjectTileTimer = mProjectTileRate;
    // The throw or the release of the shot (frames of the hero's own sheet).
    if (engine::Animator* animator = mAnimator.get()) animator->SetTrigger("Attack");
    auto* controller = mRules.get();
    const SettingsState* settings = controller ? controller->SettingsRecord() : nullptr;
    // Missing rules or a missing settings record count as sound off.
    if (settings && settings->SoundOnOff() == 1)
        if (engine::AudioSource* source = mAudioSource.get(); source && source->clip())
            source->PlayOneShot(source->clip(), 1.0f);
}

void HeroComponent::FixedUpdate() {
    engine::Rigidbody2D* body = mRigidBody.get();
    // The hero goes only where its controls take it: a push it took standing (a monster walking
    // into it) would otherwise carry on as a drift for good.
    if (body && body->velocity() != engine::Vector2::zero()) body->velocity(engine::Vector2::zero());
    // Tested after the velocity is cleared, so a push is also stopped while the hero stands or its
    // input is disabled.
    if (mDisableInput || mMovement == mNoMovement) return;
    if (!body) return;
    const float step = mSpeed * engine::Time::fixedDeltaTime();
    // CornerSlide changes this copy only. mMovement keeps the way the controls ask for, so each
    // physics step works out the slide afresh from the body's new position.
    engine::Vector2 movement(mMovement.x, mMovement.y);
    if (const engine::CircleCollider2D* circle = mCircle.get())
        movement = CornerSlide::Adjust(body->position() + circle->offset(), circle->radius(), movement, step,
                                       mWallMask);
    body->MovePosition(body->position() + movement * step);
    if (auto* controller = mRules.get()) controller->Hero_MovementChanged();
}

// Serves both the first touch and the steps in which it lasts, so a monster that stays pressed
// against the hero is reported again and again.
void HeroComponent::Contact(const engine::Collision2D& collision) {
    if (engine::Rigidbody2D* body = mRigidBody.get()) {
        body->velocity(engine::Vector2::zero());
        body->angularDrag(0);
    }
    if (collision.tag == "Enemy")
        if (engine::GameObject* other = collision.gameObject.get())
            if (auto* controller = mRules.get())
                controller->Hero_Melee(other->GetComponent<EntityComponent>());
}

void HeroComponent::OnCollisionEnter2D(const engine::Collision2D& collision) { Contact(collision); }

void HeroComponent::OnCollisionStay2D(const engine::Collision2D& collision) { Contact(collision); }

bool HeroComponent::OnMessage(std::string_view name) {
    if (name != "FinishedAnimation") return false;
    FinishedAnimation();
    return true;
}

void HeroComponent::FinishedAnimation() {
    // The rules go first because they may change the hero. The type and direction for the idle
    // state are read after they return, so the pose shown matches what they left.
    if (auto* controller = mRules.get())
        controller->Hero_AnimationFinished(this, mDirectionItem.DirectionType);
    if (engine::Animator* animator = mAnimator.get()) {
        // A shot fired as the hero stepped onto the exit shows no throw on the next level.
        animator->ResetTrigger("Attack");
        animator->Play(IdleState(mHeroType, mDirectionItem.DirectionType));
    }
}

} // namespace murkhold
