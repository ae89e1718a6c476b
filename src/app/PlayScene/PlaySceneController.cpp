/*
 * Stores the chosen kind of game in the project root, then loads the scene that follows.
 * Continuing is checked first.
 */
#include "app/PlayScene/PlaySceneController.h"

#include "engine/core/SceneManager.h"
#include "persistence/RecordCheck.h"
#include "rules/PlayerNotice.h"
#include "session/ProjectComponent.h"

namespace Scenes::PlayScene {

void PlaySceneController::BtnNewGame_Click() {
    Project().GameType(murkhold::GameTypes::New);
    engine::SceneManager::LoadScene("DeviceScene");
}

void PlaySceneController::BtnContinueGame_Click() {
    // Only a saved game that reads whole can be continued.
    if (!murkhold::RecordCheck::AnySound()) {
        murkhold::PlayerNotice::Show(murkhold::RecordCheck::DamagedMessage);
        // Leaves before the game type is changed, so the play scene stays open and New game can
        // still be chosen.
        return;
    }
    Project().GameType(murkhold::GameTypes::Continue);
    engine::SceneManager::LoadScene("DeviceScene");
}

void PlaySceneController::BtnMainMenu_Click() { engine::SceneManager::LoadScene("MainMenuScene"); }

} // namespace Scenes::PlayScene
