#pragma once
// A floating score label: stays for a number of seconds, then reports itself once to the game scene
// controller (EntityHit), which removes it.
#include "actors/EntityComponent.h"

namespace murkhold {

class ScoreComponent : public EntityComponent {
public:
    // Seconds the label stays; -1 means not counting.
    void Seconds(float value) { mSeconds = value; }

    void Awake() override;
    void Update() override;

    void OnHeroTouch(ActorEvents& rules) override { rules.ScoreEntityHit(this); }
    const char* TypeName() const override { return "ScoreComponent"; }

private:
    float mSeconds = -1;
};

} // namespace murkhold
