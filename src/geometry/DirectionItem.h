#pragma once
// One direction choice: of the hero, or of an anchor of the on-screen joystick. Holds the step per
// unit of speed and the animator blend values that go with the direction.
#include "data/Vocabulary.h"
#include "platform/Math.h"

namespace murkhold {

class DirectionItem {
public:
    DirectionTypes DirectionType = DirectionTypes::None;
    // Movement per unit of speed (components -1, 0 or 1).
    engine::Vector2 MoveDirection;
    // Animator blend values while moving this way.
    engine::Vector2 AnimationDirection;
    // Animator blend values while standing facing this way.
    engine::Vector2 IdleAnimation;
    // The blend values the hero sends to its animator now.
    engine::Vector2 CurrentAnimation;

    // (MoveDirection.x, MoveDirection.y, 0), or the zero vector when the direction is None.
    engine::Vector3 ToDirection() const;
    // The eight directions folded onto four; diagonals fold onto the horizontal.
    DirectionTypes SimplifyDirection() const;
};

} // namespace murkhold
