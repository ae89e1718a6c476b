#pragma once
// A trap: reports the hero's first touch to the game scene controller (TrapOrTeleporter_Collision),
// which finds the trap's tasks by its cell number.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Scenes::GameScene {
class ManagersComponent;
}

namespace murkhold {

class TrapComponent : public engine::Behaviour {
public:
    std::string ClipName;
    // The 1-based cell number of the trap cell, as the trap files count.
    std::int32_t CellNumber = 0;

    void Initialise(Scenes::GameScene::ManagersComponent* managers);
    Scenes::GameScene::ManagersComponent* Managers() const { return mMangers.get(); }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    const char* TypeName() const override { return "TrapComponent"; }

private:
    engine::Ref<Scenes::GameScene::ManagersComponent> mMangers;
};

} // namespace murkhold
