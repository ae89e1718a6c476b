#pragma once
// What the joystick reports on every press, drag and release.
#include "engine/core/Math.h"

namespace Scenes::GameScene {

class DirectionChangedEventArgs {
public:
    DirectionChangedEventArgs(bool ismoving, engine::Vector2 value)
        : mDirection(value), mIsMoving(ismoving) {}

    engine::Vector2 Direction() const { return mDirection; }
    bool IsMoving() const { return mIsMoving; }

private:
    engine::Vector2 mDirection;
    bool mIsMoving;
};

} // namespace Scenes::GameScene
