#pragma once
// Escape (and a phone's back key, which arrives as Escape) or the game pad's B or Back button goes
// back: each frame in which one goes down, the scene's back action runs.
#include <functional>

#include "engine/core/Behaviour.h"

namespace Scenes {

class EscapeKeyComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "EscapeKeyComponent"; }

    std::function<void()> Back;

    void Update() override;
};

} // namespace Scenes
