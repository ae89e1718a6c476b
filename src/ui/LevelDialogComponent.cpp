#include "ui/LevelDialogComponent.h"

namespace Scenes::GameScene {

void LevelDialogComponent::BtnPlay_Click() {
    if (GameSceneController* controller = mManager.get()) controller->ContinueToLevel();
}

void LevelDialogComponent::BtnPlayVideo_Click() {
    if (GameSceneController* controller = mManager.get()) controller->WatchVideo();
}

void LevelDialogComponent::LevelAward_Click() {
    if (engine::GameObject* panel = PnlAwards.get()) panel->SetActive(false);
}

} // namespace Scenes::GameScene
