#pragma once
// A breakable wall. It has no behaviour of its own: damage reaches the game rules through the
// Health notification of the entity record.
#include "actors/EntityComponent.h"

namespace murkhold {

class BreakableWallComponent : public EntityComponent {
public:
    const char* TypeName() const override { return "BreakableWallComponent"; }
};

} // namespace murkhold
