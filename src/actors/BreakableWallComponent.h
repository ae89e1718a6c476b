#pragma once
// A breakable wall: damage reaches the game rules through the Health notification of the entity
// record, and the rules take the wall (and the plain walls it joins) away at 0.
#include "actors/EntityComponent.h"

namespace murkhold {

class BreakableWallComponent : public EntityComponent {
public:
    void OnHealthChanged(ActorEvents& rules) override { rules.BreakableWallEntityHealthChanged(this); }
    const char* TypeName() const override { return "BreakableWallComponent"; }
};

} // namespace murkhold
