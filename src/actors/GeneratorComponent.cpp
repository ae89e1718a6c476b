/*
 * Runs a generator's countdown frame by frame and hands the release itself to the rules, which are
 * called synchronously.
 */
#include "actors/GeneratorComponent.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace murkhold {

void GeneratorComponent::Awake() {
    EntityComponent::Awake();
    mMax = 0;
    mCount = 0;
    RegenerationSeconds(-1);
    mRegenerationRate = 0;
    EntityType(EntityTypes::GENERATOR);
    // Written directly, since the Level setter would notify the rules.
    mLevel = 0;
    mGeneratorType = GeneratorTypes::NONE;
}

void GeneratorComponent::Level(std::int32_t value) {
    if (value == mLevel) return;
    mLevel = value;
    if (auto* controller = mRules.get()) controller->GeneratorLevelChanged(this);
}

void GeneratorComponent::Count(std::int32_t value) {
    if (value == mCount) return;
    // With a count of 2, writing -1 stores 0.
    mCount = std::max(0, value);
}

void GeneratorComponent::RegenerationSeconds(float value) {
    mIsRegenerating = false;
    mRegenerationSeconds = value;
}

void GeneratorComponent::Update() {
    // Full (or never able to release): the countdown waits until one of its monsters dies.
    if (mMax <= 0 || mCount >= mMax) return;
    if (mRegenerationSeconds == -1 || mIsRegenerating) return;
    mRegenerationSeconds -= engine::Time::deltaTime();
    if (mRegenerationSeconds <= 0) {
        mIsRegenerating = true;
        // The countdown stays at or below 0 after this call unless RegenerationSeconds is written,
        // so the next frame would ask again while there is room.
        if (auto* controller = mRules.get()) controller->GeneratorEntity(this);
        mIsRegenerating = false;
    }
}

} // namespace murkhold
