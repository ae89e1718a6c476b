#include "app/PlayScene/PlaySceneController.h"

#include "session/ProjectComponent.h"
#include "engine/core/SceneManager.h"

namespace Scenes::PlayScene {

void PlaySceneController::BtnNewGame_Click() {
    Project().GameType(murkhold::GameTypes::New);
    engine::SceneManager::LoadScene("DeviceScene");
}

void PlaySceneController::BtnContinueGame_Click() {
    Project().GameType(murkhold::GameTypes::Continue);
    engine::SceneManager::LoadScene("DeviceScene");
}

void PlaySceneController::BtnMainMenu_Click() {
    engine::SceneManager::LoadScene("MainMenuScene");
}

} // namespace Scenes::PlayScene
