#pragma once
// A teleporter: reports the hero's first touch to the game scene controller
// (TrapOrTeleporter_Collision), which moves the hero next to another teleporter.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Scenes::GameScene {
class ManagersComponent;
}

namespace murkhold {

class TeleporterComponent : public engine::Behaviour {
public:
    void Initialise(Scenes::GameScene::ManagersComponent* managers);
    Scenes::GameScene::ManagersComponent* Managers() const { return mMangers.get(); }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    const char* TypeName() const override { return "TeleporterComponent"; }

private:
    engine::Ref<Scenes::GameScene::ManagersComponent> mMangers;
};

} // namespace murkhold
