/*
 * Looks up the scene's wiring object when a panel wakes, so that object must exist first.
 */
#include "app/DeviceScene/PanelComponent.h"

#include "app/DeviceScene/DeviceSceneManagers.h"
#include "engine/core/GameObject.h"

namespace Scenes::DeviceScene {

void PanelComponent::Awake() {
    mManagers = engine::GameObject::FindObjectOfType<DeviceSceneManagers>();
}

} // namespace Scenes::DeviceScene
