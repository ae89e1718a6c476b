#pragma once
// A probe line that an actor sends out of its sprite box before it moves.
#include "engine/core/Math.h"

namespace murkhold {

struct Linecast {
    engine::Vector2 Start;
    engine::Vector2 End;
};

} // namespace murkhold
