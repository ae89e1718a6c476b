#pragma once
// Advances every enabled Animator of an active object once per frame, after the Update hooks and
// routines, by the scaled frame time (so animations stop while the time scale is 0).
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineSystem {
public:
    // Makes the current engine's animation system (Engine::animation), which joins its frame.
    static void Install();
    void PostUpdate(float deltaTime) override;

    // Animators tell the system when they are made and when they go, so a frame visits the
    // animators alone, in the order they were made, and not every component of the scene.
    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    friend class Engine;
    AnimationSystem() = default;
    std::vector<Animator*> mAnimators; // null where one went during a frame
    bool mHoles = false;
};

} // namespace engine
