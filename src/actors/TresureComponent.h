#pragma once
// Every collectable of the field: chests, food, cider, keys, potions, poison. Reports the hero's
// first touch to the game scene controller (EntityHit); a key also reports the hero entering its
// trigger area, so that a key is collected by walking into it whatever its collider.
#include "actors/EntityComponent.h"

namespace murkhold {

class TresureComponent : public EntityComponent {
public:
    TresureTypes TresureType() const { return mTresureType; }
    void TresureType(TresureTypes value) { mTresureType = value; }

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(const engine::Collision2D& collision) override;

    const char* TypeName() const override { return "TresureComponent"; }

private:
    TresureTypes mTresureType = TresureTypes{0};
};

} // namespace murkhold
