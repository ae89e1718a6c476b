#pragma once
// A monster of the field: a ghost, grunt, demon, sorcerer, lobber or Death. It alternates between
// thinking (standing still for mThinkingRate frames) and travelling (walking one way for up to
// mTravelingRate seconds), choosing each new way towards the hero from the candidates of
// Bearings::CalculateDirections and probing each step with a line cast before it takes it.
//
// Only monsters near the camera's view act: one outside the view rectangle (widened by 0.1 of the
// view's width and 0.125 of its height on each side) switches its renderer and animator off and
// does nothing else, so its timers stand still and a level may hold hundreds of monsters.
//
// Per kind: a grunt next to the hero swings its club ("{Type}{Direction}Hit"); a demon (d = 6) and a
// sorcerer (d = 7) shoot when the hero is in line with their facing; a sorcerer flickers out of
// sight for 2 s and back for 2 to 4 s, and neither hits nor shoots while unseen; a lobber throws a
// rock when the hero is within 8 and walks on in the same frame; Death only touches.
//
// Movement: the physics step moves the body by mMovement x mSpeed x the fixed step, and mMovement
// already holds direction x speed x step, so a monster covers direction x speed^2 x step^2 a step.
// The monster definitions' speeds are tuned for that square (a speed of 9 walks 1.62 cells a second).
//
// Melee: on contact with the hero, at most once per mMeleeDelay milliseconds of wall-clock time
// (the pause runs on even while the game is slowed or stopped), a visible monster asks the rules for
// a blow (Monster_Melee). The wall clock is the engine's unscaled clock: real time in a window, the
// simulated clock in a headless run, so a headless game plays the same however fast it runs.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "actors/EntityComponent.h"
#include "data/Vocabulary.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class Animator;
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

namespace Scenes::GameScene {
class CameraManagerComponent;
}

namespace murkhold {

class LocationComponent;

class MonsterComponent : public EntityComponent, public engine::InstanceList<MonsterComponent> {
public:
    using WallClock = std::chrono::system_clock;

    // Distances (world units) within which a shooter fires: in line for demons and sorcerers, any
    // way for a lobber.
    static constexpr float DemonReach = 6;
    static constexpr float SorcererReach = 7;
    static constexpr float LobberReach = 8;
    // Seconds a sorcerer stays unseen.
    static constexpr float InvisibleSeconds = 2;
    // Marks a blocked step in mMovement.
    static constexpr engine::Vector2 Infinity{3.4028235e38f, 3.4028235e38f};

    // The wall clock the melee pause reads (EngineClock unless a test replaces it).
    static WallClock::time_point (*Now)();
    // The engine's unscaled clock as a wall-clock time.
    static WallClock::time_point EngineClock();

    std::int32_t Level() const { return mLevel; }
    void Level(std::int32_t value) { mLevel = value; }
    std::int32_t CellID() const { return mCellID; }
    void CellID(std::int32_t value) { mCellID = value; }
    float Speed() const { return mSpeed; }
    void Speed(float value) { mSpeed = value; }
    float Melee() const { return mMelee; }
    void Melee(float value) { mMelee = value; }
    float MeleeDelay() const { return mMeleeDelay; }
    void MeleeDelay(float value) { mMeleeDelay = value; }
    WallClock::time_point MeleeTime() const { return mMeleeTime; }
    void MeleeTime(WallClock::time_point value) { mMeleeTime = value; }
    const std::string& MeleeClip() const { return mMeleeClip; }
    void MeleeClip(std::string value) { mMeleeClip = std::move(value); }
    float TravelingRate() const { return mTravelingRate; }
    void TravelingRate(float value) { mTravelingRate = value; }
    float ThinkingRate() const { return mThinkingRate; }
    void ThinkingRate(float value) { mThinkingRate = value; }
    DirectionTypes DirectionType() const { return mDirectionType; }
    // Stores the direction, stops the animator's walk and turns it that way.
    void DirectionType(DirectionTypes value);
    const std::string& GeneratorName() const { return mGeneratorName; }
    void GeneratorName(std::string value) { mGeneratorName = std::move(value); }
    MonsterTypes MonsterType() const { return mMonsterType; }
    // Stores the kind and faces a random way (North to West); shooters will shoot one shot period
    // after they start acting; Death starts its bonus steps at 1.
    void MonsterType(MonsterTypes value);
    float ProjecTileRate() const { return mProjecTileRate; }
    void ProjecTileRate(float value) { mProjecTileRate = value; }
    float ProjecTileTimer() const { return mProjecTileTimer; }
    // Death's bonus step, 1 to 5 (each shot at it moves it on, see CycleHitPoints).
    std::int32_t HtPoints() const { return mHitPoints; }
    // Stored and put on the renderer before the first frame.
    void Colour(engine::Color value) { mColour = value; }
    engine::Color Colour() const { return mColour; }
    bool Visible() const { return mVisible; }
    float VisibilityTimer() const { return mVisibilityTimer; }
    bool IsThinking() const { return mIsThinking; }
    bool IsTraveling() const { return mIsTraveling; }
    float Thinking() const { return mThinking; }
    float Traveling() const { return mTraveling; }
    bool InView() const { return mInView; }
    engine::Vector2 Movement() const { return mMovement; }
    DirectionTypes CalculatedDirection() const { return mCalculatedDirection; }

    void ResetThinking();
    void ResetTraveling();
    // The next bonus step: 1, 2, 3, 4, 5, then 1 again.
    void CycleHitPoints();

    // Takes the step if TryMove finds it clear: faces that way, walks, travels for `traveling` s.
    bool Step(engine::Vector2 position, const LocationComponent& location, DirectionTypes direction,
              float traveling, float speed, float timestep);
    // Probes from the sprite's centre to just past its edge in `direction` with its own collider off;
    // clear: mMovement is the step; blocked: mMovement is Infinity.
    bool TryMove(engine::Vector2 position, const LocationComponent& location, DirectionTypes direction,
                 float speed, float timestep);
    // Demons and sorcerers: the hero is within `d` across the line of the facing (or, facing a
    // diagonal, within `d` at all). Ahead or behind does not matter.
    static bool InLine(DirectionTypes facing, engine::Vector3 monster, engine::Vector3 hero, float d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    // At 0 health or less the rules remove it (points, Death's bonus, its generator's count).
    void OnHealthChanged(ActorEvents& rules) override { rules.MonsterEntityHealthChanged(this); }

    const char* TypeName() const override { return "MonsterComponent"; }

private:
    engine::GameObject* FindHero() const;
    Scenes::GameScene::CameraManagerComponent* FindCamera() const;
    void SetActing(bool on);
    void Contact(const engine::Collision2D& collision);
    void Shoot();
    void ChooseDirection(engine::GameObject& hero, const LocationComponent& location);
    // The grunt's swing state facing `direction` ("GruntNorthHit").
    static const std::string& SwingState(DirectionTypes direction);

    engine::Ref<engine::GameObject> mHero;
    engine::Ref<engine::Animator> mAnimator;
    engine::Ref<Scenes::GameScene::CameraManagerComponent> mCameraManager;
    engine::Ref<engine::Rigidbody2D> mRigidBody;
    engine::Ref<LocationComponent> mLocationComponent;
    engine::Ref<engine::SpriteRenderer> mRenderer;
    engine::Ref<engine::CircleCollider2D> mCollider;

    float mSpeed = 0;
    float mMelee = 0;
    float mMeleeDelay = 0;
    WallClock::time_point mMeleeTime = WallClock::time_point::min();
    std::string mMeleeClip;
    std::int32_t mHitPoints = 0;
    float mTravelingRate = 20;
    float mThinkingRate = 20;
    float mTraveling = 0;
    float mThinking = 0;
    bool mIsThinking = false;
    bool mIsTraveling = false;
    DirectionTypes mDirectionType = DirectionTypes::None;
    std::string mGeneratorName;
    MonsterTypes mMonsterType = MonsterTypes::None;
    float mProjecTileRate = 1;
    float mProjecTileTimer = 0;
    DirectionTypes mCalculatedDirection = DirectionTypes::None;
    std::int32_t mLevel = 0;
    std::int32_t mCellID = 0;
    bool mVisible = true;
    float mVisibilityTimer = 0;
    engine::Vector2 mMovement = Infinity;
    bool mInView = false;
    bool mActing = true; // renderer and animator on
    engine::Color mColour{1, 1, 1, 1};
    float mVSpeed = 0;
    float mHSpeed = 0;
    float mTimeStep = 0.02f;
    std::array<engine::RaycastHit2D, 2> mhits{}; // the monster's own collider and the nearest other
    unsigned mCombinedMask = 0;
};

} // namespace murkhold
