#pragma once
// One direction choice: the compass direction, the step it makes per unit of speed, and the blend
// values the hero's animator gets while moving that way, while standing facing it, and now. The hero
// holds one (replaced as a whole whenever the choice changes); each anchor of the on-screen joystick
// holds the one it stands for.
#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace murkhold {

class DirectionItem {
public:
    DirectionItem() = default;
    DirectionItem(DirectionTypes type, engine::Vector2 moveDirection, engine::Vector2 animationDirection,
                  engine::Vector2 idleAnimation, engine::Vector2 currentAnimation = {})
        : DirectionType(type), MoveDirection(moveDirection), AnimationDirection(animationDirection),
          IdleAnimation(idleAnimation), CurrentAnimation(currentAnimation) {}

    DirectionTypes DirectionType = DirectionTypes::None;
    engine::Vector2 MoveDirection;      // components -1, 0 or 1
    engine::Vector2 AnimationDirection; // animator blend values while moving this way
    engine::Vector2 IdleAnimation;      // ... while standing facing this way
    engine::Vector2 CurrentAnimation;   // ... sent to the animator now

    // (MoveDirection, 0), or zero for no direction.
    engine::Vector3 ToDirection() const {
        if (DirectionType == DirectionTypes::None) return {};
        return {MoveDirection.x, MoveDirection.y, 0};
    }
    // The eight directions folded onto four; diagonals fold onto the horizontal.
    DirectionTypes SimplifyDirection() const;
};

} // namespace murkhold
