#pragma once
// A monster generator: counts down to its next release each frame and asks the game scene
// controller to release a monster (GeneratorEntity) when the countdown runs out, as long as it has
// room for another monster. Its level decides the monsters' level and its picture; writing Level
// tells the controller (GeneratorLevelChanged), which changes the picture.
#include <cstdint>

#include "actors/EntityComponent.h"

namespace murkhold {

class GeneratorComponent : public EntityComponent {
public:
    std::int32_t Level() const { return mLevel; }
    // Stores a different value, then calls GeneratorLevelChanged(this); the same value does nothing.
    void Level(std::int32_t value);
    GeneratorTypes GeneratorType() const { return mGeneratorType; }
    void GeneratorType(GeneratorTypes value) { mGeneratorType = value; }
    std::int32_t Max() const { return mMax; }
    void Max(std::int32_t value) { mMax = value; }
    std::int32_t Count() const { return mCount; }
    // A different value is stored, but never below 0.
    void Count(std::int32_t value);
    float RegenerationSeconds() const { return mRegenerationSeconds; }
    // Ends a release in progress, then stores the countdown (-1 stops the generator).
    void RegenerationSeconds(float value);
    float RegenerationRate() const { return mRegenerationRate; }
    void RegenerationRate(float value) { mRegenerationRate = value; }
    float TravelingRate() const { return mTravelingRate; }
    void TravelingRate(float value) { mTravelingRate = value; }
    float ThinkingRate() const { return mThinkingRate; }
    void ThinkingRate(float value) { mThinkingRate = value; }
    bool IsRegenerating() const { return mIsRegenerating; }
    void IsRegenerating(bool value) { mIsRegenerating = value; }

    void Awake() override;
    void Update() override;

    void OnHealthChanged(ActorEvents& rules) override { rules.GeneratorEntityHealthChanged(this); }
    const char* TypeName() const override { return "GeneratorComponent"; }

private:
    std::int32_t mMax = 0;
    std::int32_t mCount = 0;
    float mRegenerationSeconds = -1;
    float mRegenerationRate = 0;
    std::int32_t mLevel = 0;
    GeneratorTypes mGeneratorType = GeneratorTypes::NONE;
    float mTravelingRate = 0;
    float mThinkingRate = 0;
    bool mIsRegenerating = false;
};

} // namespace murkhold
