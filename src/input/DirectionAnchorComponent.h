#pragma once
// One of the eight points around the on-screen joystick; the one nearest to the knob gives the
// hero's direction.
#include "engine/core/Behaviour.h"
#include "geometry/DirectionItem.h"

namespace Scenes::GameScene {

class DirectionAnchorComponent : public engine::Behaviour {
public:
    DirectionAnchorComponent() = default;
    explicit DirectionAnchorComponent(murkhold::DirectionItem direction) : Direction(direction) {}

    const char* TypeName() const override { return "DirectionAnchorComponent"; }

    // The anchor's scene transform.
    engine::Transform& Transform() const { return transform(); }
    murkhold::DirectionItem Direction;
};

} // namespace Scenes::GameScene
