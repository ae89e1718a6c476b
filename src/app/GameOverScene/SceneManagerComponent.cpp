/*
 * Finds the scene's wiring object on waking and, at the start, makes one of two panels opaque by
 * the outcome code in the application root's first item. With no item, or no canvas to reach, both
 * panels are left as they are.
 */
#include "app/GameOverScene/SceneManagerComponent.h"

#include <any>

#include "app/GameOverScene/CanvasManagerComponent.h"
#include "app/GameOverScene/ManagersComponent.h"
#include "session/ProjectComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"

namespace Scenes::GameOverScene {

void SceneManagerComponent::Awake() {
    // This override replaces the base class's Awake, so that one has to be called explicitly.
    SceneComponent::Awake();
    mManagers = engine::GameObject::FindObjectOfType<ManagersComponent>();
}

void SceneManagerComponent::Start() {
    const std::vector<std::any>& items = Project().items();
    if (items.empty()) return;
    // Gives null rather than throwing when the item is not an int; the scene then shows neither
    // panel.
    const int* code = std::any_cast<int>(&items.front());
    if (!code) return;
    ManagersComponent* managers = mManagers.get();
    CanvasManagerComponent* canvas = managers ? managers->CanvasManager.get() : nullptr;
    if (!canvas) return;
    engine::CanvasGroup* panel =
        *code == AllLevelsCompleted ? canvas->PnlCongratulations.get() : canvas->PnlHeroDied.get();
    if (panel) panel->alpha(1);
}

void SceneManagerComponent::BtnMainMenu_Click() {
    engine::SceneManager::LoadScene("MainMenuScene");
}

} // namespace Scenes::GameOverScene
