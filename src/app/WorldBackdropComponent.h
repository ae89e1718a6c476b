#pragma once
// The stone wall behind a menu screen: a sprite that covers the main camera's whole view (cropping
// the picture rather than stretching it), whatever the window's shape, behind everything else.
#include "engine/core/Behaviour.h"

namespace Scenes {

class WorldBackdropComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "WorldBackdropComponent"; }

    // Makes the backdrop object.
    static engine::GameObject* Create();

    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();
};

} // namespace Scenes
