#include "app/GameScenes.h"

#include "app/GameScene/SceneLayout.h"
#include "app/ShellSampleComponent.h"
#include "platform/SampleScene.h"
#include "platform/SceneManager.h"
#include "platform/ui/UISampleScene.h"
#include "ui/HudSampleScene.h"

namespace murkhold {

void GameScenes::Register() {
    engine::SceneManager::Register(Scenes::GameScene::SceneLayout::Name, &Scenes::GameScene::SceneLayout::Build);
    ShellSampleComponent::RegisterScenes();
    engine::SampleScene::Register();
    engine::UISampleScene::Register();
    Scenes::GameScene::HudSampleScene::Register();
}

std::string GameScenes::First() {
    return "ShellSample";
}

} // namespace murkhold
