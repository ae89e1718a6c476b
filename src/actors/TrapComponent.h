#pragma once
// A trap: reports the hero's first touch to the game scene controller (TrapOrTeleporter_Collision),
// which finds the trap's tasks by its cell number.
#include <cstdint>
#include <string>

#include "actors/ActorEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace murkhold {

class TrapComponent : public engine::Behaviour {
public:
    std::string ClipName;
    // The 1-based cell number of the trap cell, as the trap files count.
    std::int32_t CellNumber = 0;

    void Initialise(ActorEvents* rules) { mRules.set(rules); }
    ActorEvents* Rules() const { return mRules.get(); }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    const char* TypeName() const override { return "TrapComponent"; }

private:
    ActorEventsLink mRules;
};

} // namespace murkhold
