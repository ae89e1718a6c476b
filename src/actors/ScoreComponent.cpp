#include "actors/ScoreComponent.h"

#include "engine/core/Time.h"

namespace murkhold {

void ScoreComponent::Awake() {
    EntityComponent::Awake();
    EntityType(EntityTypes::SCORE);
    mSeconds = -1;
}

void ScoreComponent::Update() {
    if (mSeconds == -1) return;
    mSeconds -= engine::Time::deltaTime();
    if (mSeconds <= 0) {
        // Stopped before the report, so that it comes exactly once.
        mSeconds = -1;
        if (auto* controller = mRules.get()) controller->EntityHit(this);
    }
}

} // namespace murkhold
