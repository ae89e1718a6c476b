#pragma once
// The joystick the game uses: it stays where the scene puts it and carries the eight direction
// anchors around it and the knob they are compared with.
#include <vector>

#include "engine/core/GameObject.h"
#include "input/DirectionAnchorComponent.h"
#include "input/Joystick.h"

namespace Scenes::GameScene {

class FixedJoystick : public Joystick {
public:
    const char* TypeName() const override { return "FixedJoystick"; }

    std::vector<engine::Ref<DirectionAnchorComponent>> AnchorDirections;
    // The knob's object; its transform is what the anchors are compared with.
    engine::Ref<engine::GameObject> KnobHandle;

    // The anchor nearest to the knob by squared world distance, searched from 1000000 and keeping an
    // anchor only when strictly nearer (the earlier one wins a tie); null when there are no anchors
    // or none is that near.
    DirectionAnchorComponent* NearestAnchor() const;
};

} // namespace Scenes::GameScene
