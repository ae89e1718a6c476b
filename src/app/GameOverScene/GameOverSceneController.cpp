/*
 * Reads the outcome code from the first of the application root's items and makes the matching
 * panel opaque. The wiring object and its canvas must be set before Start runs; otherwise it
 * returns and both panels stay see-through.
 */
#include "app/GameOverScene/GameOverSceneController.h"

#include <any>

#include "app/GameOverScene/GameOverSceneCanvas.h"
#include "app/GameOverScene/GameOverSceneManagers.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "session/ProjectComponent.h"

namespace Scenes::GameOverScene {

void GameOverSceneController::Managers(GameOverSceneManagers* managers) { mManagers = managers; }

void GameOverSceneController::Start() {
    const std::vector<std::any>& items = Project().items();
    if (items.empty()) return;
    // The pointer form of any_cast gives null instead of throwing, so an item of another type
    // shows neither panel.
    const int* code = std::any_cast<int>(&items.front());
    if (!code) return;
    GameOverSceneManagers* managers = mManagers.get();
    GameOverSceneCanvas* canvas = managers ? managers->Canvas.get() : nullptr;
    if (!canvas) return;
    engine::CanvasGroup* panel =
        *code == AllLevelsCompleted ? canvas->PnlCongratulations.get() : canvas->PnlHeroDied.get();
    if (panel) panel->alpha(1);
}

void GameOverSceneController::BtnMainMenu_Click() { engine::SceneManager::LoadScene("MainMenuScene"); }

} // namespace Scenes::GameOverScene
