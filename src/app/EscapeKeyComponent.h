#pragma once
// Escape (and a phone's back key, which arrives as Escape) goes back: each frame in which the key
// goes down, the scene's back action runs.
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
