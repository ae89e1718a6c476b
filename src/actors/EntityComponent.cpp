#include "actors/EntityComponent.h"

#include "rules/ManagersComponent.h"
#include "rules/SceneManagerComponent.h"

namespace murkhold {

void EntityComponent::Health(float value) {
    if (value == mHealth) return;
    mHealth = value;
    if (auto* controller = SceneManager()) controller->EntityHealthChanged(this);
}

Scenes::GameScene::SceneManagerComponent* EntityComponent::SceneManager() const {
    auto* managers = mMangers.get();
    return managers ? managers->SceneManager.get() : nullptr;
}

} // namespace murkhold
