#include "app/DeviceScene/PanelComponent.h"

#include "app/DeviceScene/ManagersComponent.h"
#include "engine/core/GameObject.h"

namespace Scenes::DeviceScene {

void PanelComponent::Awake() {
    mManagers = engine::GameObject::FindObjectOfType<ManagersComponent>();
}

} // namespace Scenes::DeviceScene
