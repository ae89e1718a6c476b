#include "app/GameScenes.h"

#include "app/ShellSampleComponent.h"
#include "platform/SampleScene.h"

namespace murkhold {

void GameScenes::Register() {
    ShellSampleComponent::RegisterScenes();
    engine::SampleScene::Register();
}

std::string GameScenes::First() {
    return "ShellSample";
}

} // namespace murkhold
