#include "actors/RockComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace murkhold {

void RockComponent::Awake() {
    mSpeed = 0;
    mDistance = 0;
    mEntireDistance = 0;
    mRenderer = GetComponent<engine::SpriteRenderer>();
}

void RockComponent::Start() {
    if (!mSegments.empty()) {
        mNextLevel = mSegments.front();
        mSegments.pop_front();
    }
    mEntireDistance = engine::Vector3::Distance(transform().position(), mTargetPosition);
    mSegmentDistance = mEntireDistance > 0 ? 100 / mEntireDistance : 0;
    mIsMoving = true;
}

void RockComponent::Update() {
    if (!mIsMoving) return;
    mCurrentPosition = transform().position();
    const float d = engine::Vector3::Distance(mCurrentPosition, mTargetPosition);
    const float dt = engine::Time::deltaTime();
    // Paused: nothing moves and no mark is passed, but the flight is not given up.
    if (dt <= 0 && d > 0.1f) return;
    // Never past the target: a long frame would otherwise carry the rock to and fro around it.
    transform().position(engine::Vector3::MoveTowards(mCurrentPosition, mTargetPosition, mSpeed * dt));
    const float progress = 100 - d * mSegmentDistance;
    if (mNextLevel <= progress) {
        if (auto* controller = mRules.get()) controller->Rock_Animation(this, mNextLevel);
        if (!mSegments.empty()) {
            mNextLevel = mSegments.front();
            mSegments.pop_front();
        }
    }
    mDistance = d;
    if (d <= 0.1f) {
        mIsMoving = false;
        if (auto* controller = mRules.get()) controller->Rock_MovementFinished(this);
    }
}

} // namespace murkhold
