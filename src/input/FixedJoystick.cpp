/*
 * Finds the anchor around the joystick that lies closest to the knob, by a linear scan over world
 * positions.
 */
#include "input/FixedJoystick.h"

namespace Scenes::GameScene {

DirectionAnchorComponent* FixedJoystick::NearestAnchor() const {
    engine::GameObject* knob = KnobHandle.get();
    if (!knob) return nullptr;
    const engine::Vector3 at = knob->transform().position();
    // Squared lengths rank the same as lengths, so this start value shuts out anchors 1000 or more
    // world units away.
    float best = 1000000.0f;
    DirectionAnchorComponent* nearest = nullptr;
    for (const auto& ref : AnchorDirections) {
        DirectionAnchorComponent* anchor = ref.get();
        if (!anchor) continue;
        engine::Vector3 d = anchor->Transform().position() - at;
        float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < best) {
            best = distance;
            nearest = anchor;
        }
    }
    return nearest;
}

} // namespace Scenes::GameScene
