#pragma once
// A door: which way its run goes (read by the door rule) and its own sound clip. Reports the hero's
// first touch to the game scene controller (EntityHit).
#include <string>

#include "actors/EntityComponent.h"

namespace murkhold {

class DoorComponent : public EntityComponent {
public:
    DoorTypes DoorType() const { return mDoorType; }
    void DoorType(DoorTypes value) { mDoorType = value; }
    // The door's own clip name, kept beside the entity record's clip name.
    const std::string& ClipName() const { return mDoorClipName; }
    void ClipName(std::string value) { mDoorClipName = std::move(value); }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    void OnHeroTouch(ActorEvents& rules) override { rules.DoorEntityHit(this); }
    const char* TypeName() const override { return "DoorComponent"; }

private:
    DoorTypes mDoorType = DoorTypes::None;
    std::string mDoorClipName;
};

} // namespace murkhold
