/*
 * Keeps an interface pointer beside a component reference, because only the reference can tell
 * whether the controller still exists.
 */
#include "rules/GameSceneController.h"

#include "engine/core/GameObject.h"

namespace Scenes::GameScene {

GameSceneController* GameSceneControllerLink::get() {
    if (mController && mComponent.alive() && !mComponent->gameObject().destroyed()) return mController;
    return nullptr;
}

void GameSceneControllerLink::set(GameSceneController* controller) {
    // The cast crosses from the interface to the component base; a null or non-component
    // controller clears both fields.
    auto* component = dynamic_cast<engine::Component*>(controller);
    mController = component ? controller : nullptr;
    mComponent = component;
}

} // namespace Scenes::GameScene
