#pragma once
// The game scene's canvas on a 1920 x 1080 screen (canvas units are pixels), with a stand-in for the
// game scene controller that records what the interface asks of it and holds the records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/input/VirtualStick.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "persistence/ArcadeState.h"
#include "persistence/SettingsState.h"
#include "rules/GameSceneController.h"
#include "rules/HeroStats.h"
#include "ui/GameCanvasBuilder.h"

class FakeController : public engine::Behaviour, public Scenes::GameScene::GameSceneController {
public:
    murkhold::ArcadeState progress;
    murkhold::SettingsState settings;
    engine::AudioSource* music = nullptr;
    float currentTimeScale = -1;
    std::vector<std::string> calls;

    murkhold::ProgressState* ProgressRecord() override { return &progress; }
    murkhold::SettingsState* SettingsRecord() override { return &settings; }
    engine::AudioSource* MusicSource() override { return music; }
    float CurrentTimeScale() const override { return currentTimeScale; }
    void CurrentTimeScale(float scale) override { currentTimeScale = scale; }
    murkhold::HeroStats stats;
    FakeController() {
        stats.RecordSource([this] { return &progress; });
        // Stands in for the rules, which notice every write of the hero's health.
        stats.Changed.Subscribe([this](murkhold::HeroStats::Counter counter) {
            if (counter == murkhold::HeroStats::Counter::Health) calls.push_back("Hero_Alive");
        });
    }
    murkhold::HeroStats& Stats() override { return stats; }
    void ContinueToLevel() override { calls.push_back("ContinueToLevel"); }
    void WatchVideo() override { calls.push_back("WatchVideo"); }
    void Potion_Blast(Scenes::GameScene::HUDComponent&) override { calls.push_back("Potion_Blast"); }
};

class GameCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fresh();
        engine::Resources::SetRoot(MURKHOLD_TEST_ASSETS); // the HUD's icons
        engine::FileSystem::SetPersistentDataPath(data.path());
        controller = engine::GameObject::Create("SceneManager")->AddComponent<FakeController>();
        controller->settings.SetFileName("Settings.dat");
        controller->progress.SetFileName("Arcade.dat");
        ui = Scenes::GameScene::GameCanvasBuilder::Build();
        // As the game scene's layout does: the interface is handed its controller.
        ui.canvasManager->SceneManager(controller);
        ui.hud->SceneManager(controller);
        ui.levelDialog->SceneManager(controller);
    }
    void TearDown() override {
        world.Drop();
        engine::Resources::SetRoot({});
        engine::Screen::SetSize(1280, 720);
    }
    // A new engine: no scene, input or clock of the one before.
    void Fresh() {
        world.Renew();
        engine::Screen::SetSize(1920, 1080);
    }
    TestWorld world;
    static void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Current().Frame(dt); }
    static void Push(engine::PointerEvent::Type type, int id, engine::Vector2 at) {
        engine::PointerInput::Push(engine::PointerEvent{type, id, at});
    }
    // The centre of an object as automation finds it.
    static engine::Vector2 Where(const char* name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        EXPECT_NE(obj, nullptr) << name;
        auto at = obj ? engine::PointerInput::Locate(*obj) : std::nullopt;
        EXPECT_TRUE(at.has_value()) << name;
        return at.value_or(engine::Vector2{});
    }
    static void Click(const char* name) {
        engine::Vector2 at = Where(name);
        Push(engine::PointerEvent::Type::Down, -1, at);
        Push(engine::PointerEvent::Type::Up, -1, at);
        Frame();
    }

    TempDir data;
    FakeController* controller = nullptr;
    Scenes::GameScene::GameCanvasBuilder::Result ui;
};
