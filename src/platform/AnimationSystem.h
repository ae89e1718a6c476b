#pragma once
// Advances every enabled Animator of an active object once per frame, after the Update hooks and
// routines, by the scaled frame time (so animations stop while the time scale is 0).
#include "platform/EngineSystem.h"

namespace engine {

class AnimationSystem : public EngineSystem {
public:
    static AnimationSystem& Instance();
    // Adds the system to the engine's frame (once; animators do this when they are made).
    static void Install();
    void PostUpdate(float deltaTime) override;

private:
    AnimationSystem() = default;
};

} // namespace engine
