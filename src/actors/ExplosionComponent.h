#pragma once
// A blast: shows its animation and removes its own object when the animation ends
// (Animation_Finished, called by the animation data). A landed rock's blast also carries a trigger
// area, a damage and the wiring object: the hero who enters it reports to the game scene controller
// (Explosion_Collision), which takes the damage once and removes the blast. The blast a hero's shot
// leaves behind has neither and never hurts.
#include <cstdint>

#include "actors/ActorEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"

namespace murkhold {

class ExplosionComponent : public engine::Behaviour, public engine::InstanceList<ExplosionComponent> {
public:
    void Initialise(ActorEvents* rules) { mRules.set(rules); }
    ActorEvents* Rules() const { return mRules.get(); }
    std::int32_t Damage() const { return mDamage; }
    void Damage(std::int32_t value) { mDamage = value; }

    // Removes the blast's own object.
    void Animation_Finished();

    void OnTriggerEnter2D(const engine::Collision2D& collision) override;
    bool OnMessage(std::string_view name) override;

    const char* TypeName() const override { return "ExplosionComponent"; }

private:
    ActorEventsLink mRules;
    std::int32_t mDamage = 0;
};

} // namespace murkhold
