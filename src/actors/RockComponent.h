#pragma once
// A lobber's rock: flies from the thrower to the spot where the hero stood when it was thrown,
// moved by its position every frame. As it passes each progress mark (percent of the flight) it
// reports to the game scene controller (Rock_Animation), which changes its picture; once it is
// within 0.1 of its target it lands and reports Rock_MovementFinished, which turns it into a blast.
// It reacts to no contact while in flight.
//
// A frame without time (the game is paused) moves nothing and passes no mark; the flight goes on
// with the next frame that has time. A step never carries the rock past its target, so it lands
// whatever its speed and the length of the frames.
#include <cstdint>
#include <deque>

#include "actors/ActorEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Scenes::GameScene {} // namespace Scenes::GameScene

namespace murkhold {

class RockComponent : public engine::Behaviour, public engine::InstanceList<RockComponent> {
public:
    void Initialise(ActorEvents* rules) { mRules.set(rules); }
    ActorEvents* Rules() const { return mRules.get(); }
    engine::SpriteRenderer* Renderer() const { return mRenderer.get(); }

    void TargetPosition(engine::Vector3 value) { mTargetPosition = value; }
    std::int32_t Damage() const { return mDamage; }
    void Damage(std::int32_t value) { mDamage = value; }
    float Speed() const { return mSpeed; }
    void Speed(float value) { mSpeed = value; }
    // The progress marks still to come, in percent; the thrower fills it with 85, 90, 95, 99.
    std::deque<float>& Segments() { return mSegments; }
    bool IsMoving() const { return mIsMoving; }
    float NextLevel() const { return mNextLevel; }

    void Awake() override;
    void Start() override;
    void Update() override;

    const char* TypeName() const override { return "RockComponent"; }

private:
    engine::Ref<engine::SpriteRenderer> mRenderer;
    ActorEventsLink mRules;
    float mSpeed = 0;
    engine::Vector3 mTargetPosition;
    engine::Vector3 mCurrentPosition;
    float mDistance = 0;
    bool mIsMoving = false;
    float mEntireDistance = 0;
    float mSegmentDistance = 0;
    std::deque<float> mSegments;
    float mNextLevel = 0;
    std::int32_t mDamage = 0;
};

} // namespace murkhold
