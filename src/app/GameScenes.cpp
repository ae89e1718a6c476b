#include "app/GameScenes.h"

#include "app/CharacterScene/SceneLayout.h"
#include "app/DeviceScene/ModelComponent.h"
#include "app/DeviceScene/SceneLayout.h"
#include "app/GameScene/SceneLayout.h"
#include "app/GameOverScene/SceneLayout.h"
#include "app/LevelSelectorScene/SceneLayout.h"
#include "app/MenuScene/SceneLayout.h"
#include "app/PlayScene/SceneLayout.h"
#include "samples/ShellSampleComponent.h"
#include "app/SplashScene/SceneLayout.h"
#include "samples/SampleScene.h"
#include "engine/core/SceneManager.h"
#include "samples/UISampleScene.h"
#include "ui/HudSampleScene.h"

namespace murkhold {

void GameScenes::Register() {
    using engine::SceneManager;
    Scenes::DeviceScene::ModelComponent::RegisterComponent();
    SceneManager::Register(Scenes::SplashScene::SceneLayout::Name, &Scenes::SplashScene::SceneLayout::Build);
    SceneManager::Register(Scenes::MenuScene::SceneLayout::Name, &Scenes::MenuScene::SceneLayout::Build);
    SceneManager::Register(Scenes::PlayScene::SceneLayout::Name, &Scenes::PlayScene::SceneLayout::Build);
    SceneManager::Register(Scenes::DeviceScene::SceneLayout::Name, &Scenes::DeviceScene::SceneLayout::Build);
    SceneManager::Register(Scenes::CharacterScene::SceneLayout::Name,
                           &Scenes::CharacterScene::SceneLayout::Build);
    SceneManager::Register(Scenes::GameScene::SceneLayout::Name, &Scenes::GameScene::SceneLayout::Build);
    SceneManager::Register(Scenes::GameOverScene::SceneLayout::Name,
                           &Scenes::GameOverScene::SceneLayout::Build);
    SceneManager::Register(Scenes::LevelSelectorScene::SceneLayout::Name,
                           &Scenes::LevelSelectorScene::SceneLayout::Build);
    ShellSampleComponent::RegisterScenes();
    engine::SampleScene::Register();
    engine::UISampleScene::Register();
    Scenes::GameScene::HudSampleScene::Register();
}

std::string GameScenes::First() {
    return Scenes::SplashScene::SceneLayout::Name;
}

} // namespace murkhold
