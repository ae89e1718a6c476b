#pragma once
// The game's scenes in a fresh world for each test: an empty data folder, the shipped assets, every
// scene registered (with a stand-in "GameScene" while the real one is not part of the build), a
// 1920 x 1080 screen, and helpers to press what the player presses.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/GameConfiguration.h"
#include "app/GameScenes.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/render/Screen.h"
#include "engine/run/Application.h"
#include "engine/ui/UISystem.h"
#include "session/ProjectComponent.h"

using Bytes = std::vector<std::uint8_t>;

class FlowTest : public ::testing::Test {
protected:
    static constexpr const char* GameSceneStub = "GameSceneStub";

    void SetUp() override {
        Fresh();
        engine::FileSystem::SetPersistentDataPath(mData.path());
        engine::Resources::SetRoot(MURKHOLD_TEST_ASSETS);
        murkhold::GameConfiguration::Reload();
        engine::RegisterEngineComponents();
        murkhold::GameScenes::Register();
        if (!engine::SceneManager::IsRegistered("GameScene"))
            engine::SceneManager::Register("GameScene", [] { engine::GameObject::Create(GameSceneStub); });
        engine::Application::SetUrlOpener([this](const std::string& url) {
            mOpened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        world.Drop();
        engine::Application::SetUrlOpener({});
        engine::FileSystem::SetPersistentDataPath({});
        engine::Resources::SetRoot({});
        murkhold::GameConfiguration::Reload();
        engine::Screen::SetSize(1280, 720);
    }
    // A new engine, with a game root state of its own.
    void Fresh() {
        world.Renew();
        engine::Screen::SetSize(1920, 1080);
    }

    // A new run of the game in the same data folder.
    void Restart() { Fresh(); }
    TestWorld world;

    static void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Current().Frame(1.0f / 60.0f);
    }
    // Opens a scene and runs its first frame.
    static void Open(const std::string& scene) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        Frames();
    }
    static const std::string& Scene() { return engine::SceneManager::ActiveSceneName(); }

    // Presses and releases the object where the interface shows it (as automation scripts do), then
    // runs one more frame so that a scene it opened has started.
    static void Click(const std::string& name, int pointer = -1) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        ASSERT_NE(obj, nullptr) << "no object " << name << " in " << Scene();
        auto at = engine::PointerInput::Locate(*obj);
        ASSERT_TRUE(at.has_value()) << name << " is not on the screen";
        engine::PointerInput::Push({engine::PointerEvent::Type::Down, pointer, *at});
        engine::PointerInput::Push({engine::PointerEvent::Type::Up, pointer, *at});
        Frames(2);
    }
    static void Key(engine::Key key) {
        engine::Keyboard::Press(key);
        engine::Keyboard::NewFrame();
        Frames();
        engine::Keyboard::Release(key);
        engine::Keyboard::NewFrame();
        Frames();
    }

    template <class T>
    static T* Find() {
        return engine::GameObject::FindObjectOfType<T>();
    }

    std::filesystem::path PathOf(const std::string& file) const { return mData.path() / file; }
    bool Has(const std::string& file) const { return std::filesystem::exists(PathOf(file)); }
    void Put(const std::string& file, const Bytes& bytes) const {
        std::ofstream out(PathOf(file), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::optional<Bytes> Get(const std::string& file) const {
        if (!Has(file)) return std::nullopt;
        std::ifstream in(PathOf(file), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // A progress image: version 1, hero, level, score 0, keys, the two potions, health.
    static Bytes Progress(std::uint8_t hero, std::int16_t level, std::uint8_t keys, std::uint8_t blue,
                          std::uint8_t orange, std::int32_t health) {
        Bytes b(20, 0);
        b[0] = 1;
        b[1] = hero;
        b[2] = static_cast<std::uint8_t>(level & 0xff);
        b[3] = static_cast<std::uint8_t>((level >> 8) & 0xff);
        b[8] = blue;
        b[12] = keys;
        b[15] = orange;
        for (int i = 0; i < 4; ++i)
            b[16 + i] = static_cast<std::uint8_t>((health >> (8 * i)) & 0xff);
        return b;
    }

    static Scenes::ProjectComponent& Root() { return *Scenes::ProjectComponent::GetInstance(); }

    TempDir mData;
    engine::LogCapture mLog;
    std::vector<std::string> mOpened;
};
