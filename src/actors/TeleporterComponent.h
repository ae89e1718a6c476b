#pragma once
// A teleporter: reports the hero's first touch to the game scene controller
// (TrapOrTeleporter_Collision), which moves the hero next to another teleporter.
#include "actors/ActorEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace murkhold {

class TeleporterComponent : public engine::Behaviour {
public:
    void Initialise(ActorEvents* rules) { mRules.set(rules); }
    ActorEvents* Rules() const { return mRules.get(); }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    const char* TypeName() const override { return "TeleporterComponent"; }

private:
    ActorEventsLink mRules;
};

} // namespace murkhold
