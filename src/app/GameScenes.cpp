/*
 * Fills the engine's scene table, so that scenes can be loaded by name from anywhere in the game.
 * Each layout class supplies a name and a static Build function, and Register passes on the pair
 * without building a scene itself. The sample scenes add themselves through their own functions.
 * First gives the name of one registered scene, so Register has to run before that name is loaded.
 */
#include "app/GameScenes.h"

#include "app/CharacterScene/CharacterSceneLayout.h"
#include "app/DeviceScene/DeviceSceneLayout.h"
#include "app/DeviceScene/ModelComponent.h"
#include "app/GameOverScene/GameOverSceneLayout.h"
#include "app/GameScene/GameSceneLayout.h"
#include "app/LevelSelectorScene/LevelSelectorSceneLayout.h"
#include "app/MenuScene/MenuSceneLayout.h"
#include "app/PlayScene/PlaySceneLayout.h"
#include "app/SplashScene/SplashSceneLayout.h"
#include "engine/core/SceneManager.h"
#include "samples/SampleScene.h"
#include "samples/ShellSampleComponent.h"
#include "samples/UISampleScene.h"
#include "ui/HudSampleScene.h"

namespace murkhold {

void GameScenes::Register() {
    using engine::SceneManager;
    Scenes::DeviceScene::ModelComponent::RegisterComponent();
    SceneManager::Register(Scenes::SplashScene::SplashSceneLayout::Name,
                           &Scenes::SplashScene::SplashSceneLayout::Build);
    SceneManager::Register(Scenes::MenuScene::MenuSceneLayout::Name,
                           &Scenes::MenuScene::MenuSceneLayout::Build);
    SceneManager::Register(Scenes::PlayScene::PlaySceneLayout::Name,
                           &Scenes::PlayScene::PlaySceneLayout::Build);
    SceneManager::Register(Scenes::DeviceScene::DeviceSceneLayout::Name,
                           &Scenes::DeviceScene::DeviceSceneLayout::Build);
    SceneManager::Register(Scenes::CharacterScene::CharacterSceneLayout::Name,
                           &Scenes::CharacterScene::CharacterSceneLayout::Build);
    // LevelSelectorComponent loads this scene by the literal "GameScene", so a change to
    // GameSceneLayout::Name has to be made there as well.
    SceneManager::Register(Scenes::GameScene::GameSceneLayout::Name,
                           &Scenes::GameScene::GameSceneLayout::Build);
    SceneManager::Register(Scenes::GameOverScene::GameOverSceneLayout::Name,
                           &Scenes::GameOverScene::GameOverSceneLayout::Build);
    SceneManager::Register(Scenes::LevelSelectorScene::LevelSelectorSceneLayout::Name,
                           &Scenes::LevelSelectorScene::LevelSelectorSceneLayout::Build);
    ShellSampleComponent::RegisterScenes();
    engine::SampleScene::Register();
    engine::UISampleScene::Register();
    Scenes::GameScene::HudSampleScene::Register();
}

// Uses the same constant that Register passes for the splash scene, so the start name and the
// registered name cannot drift apart.
std::string GameScenes::First() { return Scenes::SplashScene::SplashSceneLayout::Name; }

} // namespace murkhold
