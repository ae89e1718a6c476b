#include "app/GameScenes.h"

#include "app/ShellSampleComponent.h"
#include "platform/SampleScene.h"
#include "ui/HudSampleScene.h"

namespace murkhold {

void GameScenes::Register() {
    ShellSampleComponent::RegisterScenes();
    engine::SampleScene::Register();
    Scenes::GameScene::HudSampleScene::Register();
}

std::string GameScenes::First() {
    return "ShellSample";
}

} // namespace murkhold
