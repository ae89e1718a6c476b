#pragma once
// The player's hero. Every frame it turns the current direction choice into a movement, feeds its
// animator, probes ahead for monsters and fires while the fire control is held; every physics step
// it moves its rigid body; on contact with a monster it asks the game rules for a melee hit. It
// reads no controls itself: the game scene controller writes its direction item and firing flag
// from the joystick and the fire button.
//
// Firing: at most one shot of the hero is in flight. Shooting clears mCanFire and sets the timer to
// the fire rate; the timer stands still until the combat rule gives the shot back (CanFire) when
// the shot hits something, then runs down the rest of the rate. In Classic control the hero stands
// still, facing its way, while the fire control is held, and walks on the way the controls hold
// when it is let go; in Modern control it walks on.
//
// Moving: a straight move that a wall corner blocks over a small part of the body slides the hero
// round the corner (CornerSlide); walls stop it through the physics engine.
//
// The animator gets the blend values and the direction every frame, the trigger "Exit" from the
// exit rule and the trigger "Attack" with every shot.
//
// While DisableInput is set (from its creation until the level dialog is closed, and from touching
// an exit until the next level starts) the hero neither fires, probes nor moves.
#include <array>

#include "actors/ActorEvents.h"
#include "data/Vocabulary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit2D.h"
#include "geometry/DirectionItem.h"

namespace engine {
class Animator;
class AudioSource;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

namespace murkhold {

class LocationComponent;

class HeroComponent : public engine::Behaviour {
public:
    // Seconds between shots.
    static constexpr float DefaultProjectileRate = 0.3f;

    void Initialise(ActorEvents* rules) { mRules.set(rules); }
    ActorEvents* Rules() const { return mRules.get(); }

    // Replaces the current direction choice as a whole. It is also the choice held on the controls,
    // which the hero walks on with when it stops standing to fire in Classic control.
    void UpdateDirection(DirectionItem item) { mDirectionItem = mHeldDirection = item; }
    void UpdateFiring(bool value) { mIsFiring = value; }
    // Gives the hero its shot back: the next one may leave once the timer has run out.
    void CanFire() { mCanFire = true; }
    bool IsFiringAllowed() const { return mCanFire; }
    bool IsFiring() const { return mIsFiring; }
    engine::Animator* Animator() const { return mAnimator.get(); }

    ControlTypes ControlType() const { return mControlType; }
    void ControlType(ControlTypes value) { mControlType = value; }
    float Melee() const { return mMelee; }
    void Melee(float value) { mMelee = value; }
    float Magic() const { return mMagic; }
    void Magic(float value) { mMagic = value; }
    float Armour() const { return mArmour; }
    void Armour(float value) { mArmour = value; }
    float Speed() const { return mSpeed; }
    void Speed(float value) { mSpeed = value; }
    HeroTypes HeroType() const { return mHeroType; }
    void HeroType(HeroTypes value) { mHeroType = value; }
    bool DisableInput() const { return mDisableInput; }
    void DisableInput(bool value) { mDisableInput = value; }
    float Weapon() const { return mWeapon; }
    const DirectionItem& CurrentDirection() const { return mDirectionItem; }
    DirectionTypes SimplifyDirection() const { return mDirectionItem.SimplifyDirection(); }
    engine::SpriteRenderer* Renderer() const { return mRenderer.get(); }
    engine::AudioSource* Audio() const { return mAudioSource.get(); }
    // The movement of the next physics step (per unit of speed).
    engine::Vector3 Movement() const { return mMovement; }
    float ProjectileTimer() const { return mProjectTileTimer; }
    // The last probe found the way ahead free of monsters.
    bool Valid() const { return mValid; }

    // The firing step of the frame (it takes no joystick input despite its name).
    void FixedJoyStick();
    // The exit animation has ended: completes the level change, then stands facing its way.
    void FinishedAnimation();

    // "{hero type}Idle{direction}", the animator state of the hero standing facing that way.
    static std::string IdleState(HeroTypes hero, DirectionTypes direction);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    bool OnMessage(std::string_view name) override;

    const char* TypeName() const override { return "HeroComponent"; }

private:
    void Shoot(DirectionTypes direction);
    void Contact(const engine::Collision2D& collision);

    DirectionItem mDirectionItem;
    // The last choice the controls made: the controls only report changes, so the hero keeps it to
    // walk on when the fire control is let go in Classic control.
    DirectionItem mHeldDirection;
    bool mStandingToFire = false;
    engine::Vector3 mNoMovement;
    ActorEventsLink mRules;
    float mSpeed = 0;
    float mProjectTileRate = DefaultProjectileRate;
    float mProjectTileTimer = 0;
    float mWeapon = 0;
    float mMelee = 0;
    float mMagic = 0;
    float mArmour = 0;
    HeroTypes mHeroType = HeroTypes::None;
    engine::Ref<engine::Animator> mAnimator;
    bool mDisableInput = false;
    engine::Vector3 mMovement;
    engine::Ref<engine::AudioSource> mAudioSource;
    bool mCanFire = true;
    bool mIsFiring = false;
    ControlTypes mControlType = ControlTypes::Classic;
    DeviceTypes mDeviceType = DeviceTypes::Joystick;
    engine::Ref<engine::Rigidbody2D> mRigidBody;
    engine::Ref<LocationComponent> mLocationComponent;
    bool mValid = true;
    unsigned mMask = 0;
    // The walls the hero slides round (see CornerSlide), and its round body.
    unsigned mWallMask = 0;
    engine::Ref<engine::CircleCollider2D> mCircle;
    engine::Ref<engine::SpriteRenderer> mRenderer;
    std::array<engine::RaycastHit2D, 1> mHits{};
};

} // namespace murkhold
