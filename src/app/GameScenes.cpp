#include "app/GameScenes.h"

#include "app/ShellSampleComponent.h"
#include "platform/SampleScene.h"
#include "platform/ui/UISampleScene.h"
#include "ui/HudSampleScene.h"

namespace murkhold {

void GameScenes::Register() {
    ShellSampleComponent::RegisterScenes();
    engine::SampleScene::Register();
    engine::UISampleScene::Register();
    Scenes::GameScene::HudSampleScene::Register();
}

std::string GameScenes::First() {
    return "ShellSample";
}

} // namespace murkhold
