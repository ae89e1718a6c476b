/*
 * Handles the play scene's buttons: the two game buttons store the kind of game in the project
 * root before loading DeviceScene, and the menu button leaves that choice untouched.
 */
#include "app/PlayScene/CanvasManagerComponent.h"

#include "session/ProjectComponent.h"
#include "engine/core/SceneManager.h"

namespace Scenes::PlayScene {

void CanvasManagerComponent::BtnNewGame_Click() {
    Project().GameType(murkhold::GameTypes::New);
    engine::SceneManager::LoadScene("DeviceScene");
}

void CanvasManagerComponent::BtnContinueGame_Click() {
    Project().GameType(murkhold::GameTypes::Continue);
    engine::SceneManager::LoadScene("DeviceScene");
}

void CanvasManagerComponent::BtnMainMenu_Click() {
    engine::SceneManager::LoadScene("MainMenuScene");
}

} // namespace Scenes::PlayScene
