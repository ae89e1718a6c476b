/*
 * Passes a collision with an object tagged Hero to the scene controller, handing over this
 * component as the source; contacts with other tags are ignored.
 */
#include "actors/TeleporterComponent.h"

#include "rules/ManagersComponent.h"
#include "rules/SceneManagerComponent.h"

namespace murkhold {

void TeleporterComponent::Initialise(Scenes::GameScene::ManagersComponent* managers) { mMangers = managers; }

void TeleporterComponent::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.tag != "Hero") return;
    auto* managers = mMangers.get();
    if (auto* controller = managers ? managers->SceneManager.get() : nullptr)
        controller->TrapOrTeleporter_Collision(this);
}

} // namespace murkhold
