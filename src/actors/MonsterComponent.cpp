/*
 * Drives a monster by letting Update decide and FixedUpdate move. Update finds the hero and
 * camera, stops early when the monster is out of view, runs the attack of its kind, then counts
 * down its pause or journey and picks a way. Step and TryMove probe that way and leave the result
 * in mMovement, which FixedUpdate applies to the body unless it holds the Infinity marker or the
 * monster is thinking. Contacts with the hero take a separate path through the melee pause to the
 * rules. The setters for kind, level and rates belong between Awake, which resets those values,
 * and Start, which uses them.
 */
#include "actors/MonsterComponent.h"

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "camera/CameraManagerComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "geometry/Bearings.h"
#include "geometry/LocationComponent.h"

namespace murkhold {

namespace {

// The marker is the largest finite float, so std::isinf would not recognise it. Exact comparison
// works because the marker is assigned as it is and not calculated.
bool IsInfinity(engine::Vector2 v) {
    return v.x == MonsterComponent::Infinity.x && v.y == MonsterComponent::Infinity.y;
}

} // namespace

MonsterComponent::WallClock::time_point MonsterComponent::EngineClock() {
    // Engine seconds are counted from the clock's epoch, so 1.5 s becomes the epoch plus 1.5 s.
    // The result is good for comparing and adding pauses, not as a calendar date.
    return WallClock::time_point{} + std::chrono::duration_cast<WallClock::duration>(
                                         std::chrono::duration<double>(engine::Time::unscaledTime()));
}

MonsterComponent::WallClock::time_point (*MonsterComponent::Now)() = &MonsterComponent::EngineClock;

void MonsterComponent::Awake() {
    // The base class goes first so that the values set below are the ones that stand.
    EntityComponent::Awake();
    mDirectionType = DirectionTypes::None;
    mMonsterType = MonsterTypes::None;
    EntityType(EntityTypes::MONSTER);
    mVisible = true;
    mHitPoints = 0;
    mTravelingRate = 20;
    mThinkingRate = 20;
    mLevel = 0;
    mCellID = 0;
    mIsThinking = mIsTraveling = false;
    mThinking = 0;
    mSpeed = 0;
    mGeneratorName.clear();
    mHSpeed = mVSpeed = 0;
    mTimeStep = engine::Time::fixedDeltaTime();
    mHero = FindHero();
    mAnimator = GetComponent<engine::Animator>();
    mCameraManager = FindCamera();
    mRigidBody = GetComponent<engine::Rigidbody2D>();
    mProjecTileRate = 1;
    mProjecTileTimer = 0;
    // No step has been probed yet, so FixedUpdate must not move the body.
    mMovement = Infinity;
    mMeleeDelay = 0;
    // The earliest possible time lets the first contact through, whatever the clock reads.
    mMeleeTime = WallClock::time_point::min();
}

void MonsterComponent::Start() {
    mLocationComponent = GetComponent<LocationComponent>();
    mRenderer = GetComponent<engine::SpriteRenderer>();
    if (engine::SpriteRenderer* renderer = mRenderer.get()) renderer->color(mColour);
    mHSpeed = mVSpeed = 0;
    mIsThinking = true;
    mIsTraveling = false;
    mTraveling = 0;
    // Counted in frames. Update takes off 1 before it tests, so a rate of 20 gives 19 standing
    // frames and a choice of direction in the 20th.
    mThinking = mThinkingRate;
    mVisibilityTimer = 0;
    gameObject().name(std::string(NameOf(mMonsterType)) + "(L" + std::to_string(mLevel) + ") - " +
                      UniqueKey());
    mCollider = GetComponent<engine::CircleCollider2D>();
    // A grunt's swing names are made here, as it joins the level, not at its first swing.
    if (mMonsterType == MonsterTypes::Grunt) SwingState(mDirectionType);
    mhits = {};
    mCombinedMask = 0;
    for (const char* layer : {"Walls", "Items", "Enemies"}) {
        const int bit = engine::Layers::NameToLayer(layer);
        // Layers that are not found are left out, as a negative shift is undefined. Indices 8 and
        // 9 would combine to 256 | 512 = 768.
        if (bit >= 0) mCombinedMask |= 1u << bit;
    }
}

engine::GameObject* MonsterComponent::FindHero() const {
    ActorEvents* rules = Rules();
    return rules ? rules->HeroObject() : nullptr;
}

// The rules' camera is preferred; the main camera's own component is the fallback when there are
// no rules or they have none. Update asks again in later frames while the result is null.
Scenes::GameScene::CameraManagerComponent* MonsterComponent::FindCamera() const {
    if (ActorEvents* rules = Rules())
        if (auto* camera = rules->CameraFollower()) return camera;
    engine::Camera* main = engine::Camera::main();
    return main ? main->gameObject().GetComponent<Scenes::GameScene::CameraManagerComponent>() : nullptr;
}

// Changes the facing only. mMovement is left as it was, so a travelling body keeps its old course
// until the next Step.
void MonsterComponent::DirectionType(DirectionTypes value) {
    mDirectionType = value;
    if (engine::Animator* animator = mAnimator.get()) {
        animator->SetFloat("HSpeed", 0);
        animator->SetFloat("VSpeed", 0);
        animator->SetInteger("Direction", ToInt(value));
    }
}

void MonsterComponent::MonsterType(MonsterTypes value) {
    mMonsterType = value;
    // North to West: the random pick never lands on NorthWest.
    mDirectionType = FromInt<DirectionTypes>(engine::Random::Range(1, 8));
    if (engine::Animator* animator = mAnimator.get())
        animator->SetInteger("Direction", ToInt(mDirectionType));
    // Loads the timer with the rate held at this moment, so the rate must be set before the kind
    // if the first wait is to use it. Otherwise the first wait is the 1 s from Awake.
    if (value == MonsterTypes::Demon || value == MonsterTypes::Sorcerer || value == MonsterTypes::Lobber)
        mProjecTileTimer = mProjecTileRate;
    // The 0 from Awake lies outside the 1 to 5 that CycleHitPoints runs through.
    if (value == MonsterTypes::Death) mHitPoints = 1;
}

// mMovement is not cleared; the body stands because FixedUpdate returns while mIsThinking is set.
void MonsterComponent::ResetThinking() {
    mIsThinking = true;
    mIsTraveling = false;
    mHSpeed = mVSpeed = 0;
    mTraveling = 0;
    mThinking = mThinkingRate;
}

void MonsterComponent::ResetTraveling() {
    mIsThinking = false;
    mIsTraveling = true;
    mHSpeed = mVSpeed = 0;
    mTraveling = mTravelingRate;
    mThinking = 0;
}

void MonsterComponent::CycleHitPoints() { mHitPoints = mHitPoints + 1 > 5 ? 1 : mHitPoints + 1; }

// For a vertical facing and d = 6, a monster at x = 3 and a hero at x = 8 differ by 5 and are in
// line, however far apart they are in y. At x = 9 the difference is 6 and the strict comparison
// fails. A facing of no known kind is not in line.
bool MonsterComponent::InLine(DirectionTypes facing, engine::Vector3 monster, engine::Vector3 hero, float d) {
    if (Bearings::isVertical(facing)) return std::fabs(monster.x - hero.x) < d;
    if (Bearings::isHorizontal(facing)) return std::fabs(monster.y - hero.y) < d;
    if (Bearings::isDiagonal(facing)) return engine::Vector3::Distance(monster, hero) < d;
    return false;
}

void MonsterComponent::SetActing(bool on) {
    // Update calls this in each frame that gets as far as the view test, so the components are
    // touched only when the state changes.
    if (on == mActing) return;
    mActing = on;
    if (engine::SpriteRenderer* renderer = mRenderer.get()) renderer->enabled(on);
    if (engine::Animator* animator = mAnimator.get()) animator->enabled(on);
}

void MonsterComponent::Shoot() {
    if (ActorEvents* rules = Rules()) rules->AddProjectile(this, mDirectionType);
}

const std::string& MonsterComponent::SwingState(DirectionTypes direction) {
    // Named once per direction: the name is looked at every frame a grunt stands by the hero.
    static const std::array<std::string, 9> names = [] {
        std::array<std::string, 9> out;
        for (int d = 0; d < 9; ++d)
            out[static_cast<std::size_t>(d)] = std::string(NameOf(MonsterTypes::Grunt)) +
                                               std::string(NameOf(FromInt<DirectionTypes>(d))) + "Hit";
        return out;
    }();
    const int d = ToInt(direction);
    // A value outside the table falls back to entry 0. The table is static, so callers may keep
    // the reference.
    return names[static_cast<std::size_t>(d >= 0 && d < 9 ? d : 0)];
}

void MonsterComponent::Update() {
    // Done before the returns below, so a push is also cleared for a monster that is out of view
    // or has no hero yet.
    if (engine::Rigidbody2D* body = mRigidBody.get()) {
        body->velocity(engine::Vector2::zero());
        body->angularDrag(0);
    }
    // At most one lookup is made per frame: a camera still missing is searched for in the frame
    // after the hero was found.
    if (!mHero) {
        mHero = FindHero();
    } else if (!mCameraManager) {
        mCameraManager = FindCamera();
    }
    engine::GameObject* hero = mHero.get();
    const Scenes::GameScene::CameraManagerComponent* camera = mCameraManager.get();
    if (!hero || !camera) return;
    if (mDirectionType == DirectionTypes::None) return;
    engine::Animator* animator = mAnimator.get();
    if (animator) animator->SetInteger("Direction", ToInt(mDirectionType));

    const engine::Vector3 at = transform().position();
    // The casts cut towards zero, so 7.9 is tested as 7 and -0.5 as 0. The view test therefore
    // works on whole units.
    mInView = camera->ObjectCoordinatesInScaledCameraView(0.1f, 0.125f, static_cast<int>(at.x),
                                                          static_cast<int>(at.y));
    // Must come before the return, or a monster leaving the view would keep its renderer and
    // animator on. The false mInView also holds back FixedUpdate.
    SetActing(mInView);
    if (!mInView) return;

    const engine::Vector3 heroAt = hero->transform().position();
    const float dt = engine::Time::deltaTime();
    switch (mMonsterType) {
    case MonsterTypes::Grunt:
        if (engine::Vector3::Distance(at, heroAt) < 1) {
            if (animator) {
                animator->SetBool("Fire", true);
                const std::string& swing = SwingState(mDirectionType);
                // Played once per approach, so that the swing runs through its frames.
                if (!animator->IsInState(swing)) animator->Play(swing);
            }
        } else if (animator) {
            animator->SetBool("Fire", false);
        }
        break;
    case MonsterTypes::Demon:
        // The timer runs on below 0 while the hero is out of line, so a demon that has waited long
        // enough shoots in the first frame the hero lines up.
        mProjecTileTimer -= dt;
        if (mProjecTileTimer <= 0 && InLine(mDirectionType, at, heroAt, DemonReach)) {
            Shoot();
            mProjecTileTimer = mProjecTileRate;
            // Leaves out the walking decision for this frame only. mMovement is kept, so a
            // travelling demon does not stop to shoot.
            return;
        }
        break;
    case MonsterTypes::Sorcerer:
        // Start leaves this timer at 0 and Awake makes the sorcerer visible, so in its first
        // acting frame it vanishes.
        mVisibilityTimer -= dt;
        if (mVisibilityTimer <= 0) {
            mVisible = !mVisible;
            if (!mVisible) {
                // Hidden through alpha, not by disabling the renderer, because that switch belongs
                // to SetActing.
                if (mRenderer) mRenderer->color({mColour.r, mColour.g, mColour.b, 0});
                mVisibilityTimer = InvisibleSeconds;
            } else {
                if (mRenderer) mRenderer->color(mColour);
                // Whole seconds: 2, 3 or 4, as the upper bound is excluded.
                mVisibilityTimer = static_cast<float>(engine::Random::Range(2, 5));
                if (animator) animator->SetInteger("Direction", ToInt(mDirectionType));
            }
        }
        // This timer also runs while the sorcerer is unseen, so it may shoot in the very frame it
        // reappears.
        mProjecTileTimer -= dt;
        if (mProjecTileTimer <= 0 && mVisible && InLine(mDirectionType, at, heroAt, SorcererReach)) {
            Shoot();
            mProjecTileTimer = mProjecTileRate;
            return;
        }
        break;
    case MonsterTypes::Lobber:
        mProjecTileTimer -= dt;
        if (mProjecTileTimer <= 0 && engine::Vector3::Distance(at, heroAt) < LobberReach) {
            Shoot();
            mProjecTileTimer = mProjecTileRate;
        }
        break;
    default:
        break;
    }
    // Shooting may have ended the game or the level; this monster may be gone.
    if (gameObject().destroyed()) return;

    if (mIsThinking) {
        mThinking -= 1; // frames, not seconds
        if (mThinking > 0) {
            if (animator) {
                animator->SetFloat("HSpeed", 0);
                animator->SetFloat("VSpeed", 0);
            }
            return;
        }
    }
    const LocationComponent* location = mLocationComponent.get();
    if (!location) return;
    const engine::Vector2 position(at.x, at.y);
    if (mIsTraveling) {
        if (mTraveling > 0) {
            // The time may pass below 0: 0.01 s left less a frame of 0.016 s gives -0.006. The
            // step is still tried in this frame, and the next frame goes on to ChooseDirection.
            mTraveling -= dt;
            if (Step(position, *location, mDirectionType, mTraveling, mSpeed, mTimeStep)) return;
            // Blocked at its own speed: a slower step may still fit through.
            if (Step(position, *location, mDirectionType, mTraveling, 1, mTimeStep)) return;
        } else if (mTraveling == 0) {
            ResetThinking();
        }
    }
    ChooseDirection(*hero, *location);
}

void MonsterComponent::ChooseDirection(engine::GameObject& hero, const LocationComponent& location) {
    DirectionTypes buffer[6];
    const int count =
        Bearings::CalculateDirections(gameObject(), hero, mSpeed * engine::Time::fixedDeltaTime(),
                                      mDirectionType, mCalculatedDirection, buffer);
    // Nothing is reset here. A monster that was thinking has its counter at 0 or less, so it asks
    // again in the next frame without a new pause.
    if (count == 0) return;
    const engine::Vector3 at = transform().position();
    // The first clear candidate wins, so the order in which CalculateDirections fills the buffer
    // is the order of preference. The chosen way starts with a full travelling time.
    for (DirectionTypes candidate : std::span<const DirectionTypes>(buffer, static_cast<std::size_t>(count)))
        if (Step({at.x, at.y}, location, candidate, mTravelingRate, mSpeed, mTimeStep)) return;
    // With all ways blocked the monster waits a full pause before it probes again, which spares a
    // boxed-in monster the casts in each frame.
    ResetThinking();
}

bool MonsterComponent::Step(engine::Vector2 position, const LocationComponent& location,
                            DirectionTypes direction, float traveling, float speed, float timestep) {
    // A failed probe changes mMovement but not the facing, timers or flags, so a caller can go on
    // to try another direction or speed.
    if (!TryMove(position, location, direction, speed, timestep)) return false;
    mDirectionType = direction;
    // These two values feed the animator only; the body moves by mMovement.
    Bearings::DirectionToSpeed(direction, mHSpeed, mVSpeed);
    if (engine::Animator* animator = mAnimator.get()) {
        animator->SetInteger("Direction", ToInt(direction));
        animator->SetFloat("HSpeed", mHSpeed);
        animator->SetFloat("VSpeed", mVSpeed);
    }
    mThinking = 0;
    mTraveling = traveling;
    mIsThinking = false;
    mIsTraveling = true;
    return true;
}

bool MonsterComponent::TryMove(engine::Vector2, const LocationComponent& location, DirectionTypes direction,
                               float speed, float timestep) {
    const engine::Vector2 start = location.Centre();
    const engine::Vector2 end = Bearings::DirectionToLocationVector(direction, location, speed, timestep);
    // The monster's own collider holds the start of the probe: it is no obstacle. (Switching it off
    // for the probe would queue a change for the physics world on every step.)
    const bool clear = Bearings::IsValidDirection(start, end, mMode, mhits, mCombinedMask, mCollider.get());
    mMovement = clear ? Bearings::DirectionVector(direction, speed, timestep) : Infinity;
    return clear;
}

void MonsterComponent::FixedUpdate() {
    if (!mInView || mIsThinking || !mCameraManager || !mHero) return;
    // The marker must not reach MovePosition, which would be handed an enormous target.
    if (mDirectionType == DirectionTypes::None || IsInfinity(mMovement)) return;
    engine::Rigidbody2D* body = mRigidBody.get();
    if (!body) return;
    // At speed 9 and a step of 0.02 s, mMovement has length 0.18 along an axis and is scaled by
    // 0.18 again, giving 0.0324 a step. After a slow step probed at speed 1 it has length 0.02,
    // giving 0.0036.
    body->MovePosition(body->position() + mMovement * (mSpeed * engine::Time::fixedDeltaTime()));
}

void MonsterComponent::Contact(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    // With a delay of 0 or less there is no pause, and each reported contact goes on to the
    // visibility test.
    if (mMeleeDelay > 0) {
        const WallClock::time_point now = Now();
        if (now < mMeleeTime) return;
        // Counted from this contact, not from the old deadline. With a delay of 500, a contact at
        // 10.0 s blocks one at 10.3 s and lets one at 10.5 s through.
        mMeleeTime = now + std::chrono::duration_cast<WallClock::duration>(
                               std::chrono::duration<double, std::milli>(mMeleeDelay));
    }
    // An unseen sorcerer spends its pause without landing the blow.
    if (!mVisible) return;
    if (ActorEvents* rules = Rules()) rules->Monster_Melee(this);
}

void MonsterComponent::OnCollisionEnter2D(const engine::Collision2D& collision) { Contact(collision); }

// Needed beside the enter event: a monster that stays in touch gets no new enter when its pause
// ends, so later blows come from here.
void MonsterComponent::OnCollisionStay2D(const engine::Collision2D& collision) { Contact(collision); }

} // namespace murkhold
