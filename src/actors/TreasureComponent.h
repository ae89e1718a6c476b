#pragma once
// Every collectable of the field: chests, food, cider, keys, potions, poison. Reports the hero's
// first touch to the game scene controller (EntityHit); a key also reports the hero entering its
// trigger area, so that a key is collected by walking into it whatever its collider.
#include "actors/EntityComponent.h"

namespace murkhold {

class TreasureComponent : public EntityComponent {
public:
    TreasureTypes TreasureType() const { return mTreasureType; }
    void TreasureType(TreasureTypes value) { mTreasureType = value; }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(const engine::Collision2D& collision) override;

    void OnHeroTouch(ActorEvents& rules) override { rules.TreasureEntityHit(this); }
    const char* TypeName() const override { return "TreasureComponent"; }

private:
    TreasureTypes mTreasureType = TreasureTypes{0};
};

} // namespace murkhold
