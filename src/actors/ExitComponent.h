#pragma once
// An exit: its tile number chooses the next level. Reports the hero entering its trigger area to
// the game scene controller (EntityHit).
#include <cstdint>

#include "actors/EntityComponent.h"

namespace murkhold {

class ExitComponent : public EntityComponent {
public:
    std::int32_t TileNumber() const { return mTileNumber; }
    void TileNumber(std::int32_t value) { mTileNumber = value; }

    void Awake() override;
    void OnTriggerEnter2D(const engine::Collision2D& collision) override;

    void OnHeroTouch(ActorEvents& rules) override { rules.ExitEntityHit(this); }
    const char* TypeName() const override { return "ExitComponent"; }

private:
    std::int32_t mTileNumber = 0;
};

} // namespace murkhold
