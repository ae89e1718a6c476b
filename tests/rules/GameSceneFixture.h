#pragma once
// The real game scene in tests: an asset root made of the build's assets (templates, animation
// controllers, sheets, sounds, the project files) and the definitions of the rules fixtures, with
// levels written by each test from a character map; a fresh data folder; a new game started as the
// command line starts one; a silent sound device; a 1920 x 1080 screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "actors/HeroComponent.h"
#include "app/GameScene/GameSceneLayout.h"
#include "data/Vocabulary.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/input/VirtualStick.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "persistence/ArcadeState.h"
#include "rules/AssetTree.h"
#include "rules/GameComponents.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"
#include "ui/CanvasManagerComponent.h"
#include "ui/HUDComponent.h"
#include "ui/LevelDialogComponent.h"

namespace gametest {

namespace fs = std::filesystem;

// A level file from a character map, one string per row (row 0 at the top):
//   # wall   . floor   @ hero start   > exit   2 3 4 warp exits   k key   $ chest   c cider
//   f food   p poison   b blue potion   o orange potion   % breakable wall   G grunt generator
//   g u d s l x   a ghost, grunt, demon, sorcerer, lobber, Death standing on an enemy cell
//   h horizontal door   v vertical door   B door of both kinds   * teleporter   ^ trap plate
// Walls and floors go on layer 1, breakable walls on layer 2, doors on layer 3, trap plates on
// layer 4 (only when the map has one), the rest on layer 6 over a floor.
inline std::string LevelXml(int id, const std::string& name, const std::vector<std::string>& map,
                            const std::string& designer = "", const std::string& description = "") {
    const int rows = static_cast<int>(map.size());
    const int columns = rows ? static_cast<int>(map[0].size()) : 0;
    const std::map<char, std::string> items = {
        {'@', "3|21"}, {'>', "3|1"},  {'2', "3|2"},  {'3', "3|3"},  {'4', "3|4"},
        {'k', "3|6"},  {'$', "3|5"},  {'c', "3|7"},  {'f', "3|8"},  {'p', "3|11"},
        {'b', "3|19"}, {'o', "3|20"}, {'G', "3|25"}, {'g', "3|40"}, {'u', "3|41"},
        {'d', "3|42"}, {'s', "3|43"}, {'l', "3|44"}, {'x', "3|45"}, {'*', "3|13"},
    };
    const std::map<char, std::string> doors = {{'h', "3|14"}, {'v', "3|15"}, {'B', "3|16"}};
    auto layer = [&](int layerId, auto cellOf) {
        std::string s = "    <layer>\n      <id>" + std::to_string(layerId) + "</id>\n      <rows>\n";
        for (const std::string& row : map) {
            s += "        <row>";
            for (int c = 0; c < columns; ++c) {
                if (c) s += ",";
                s += cellOf(row[static_cast<size_t>(c)]);
            }
            s += "</row>\n";
        }
        return s + "      </rows>\n    </layer>\n";
    };
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<level>\n  <id>" + std::to_string(id) +
                      "</id>\n  <name>" + name + "</name>\n  <mapwidth>" + std::to_string(columns) +
                      "</mapwidth>\n  <mapheight>" + std::to_string(rows) +
                      "</mapheight>\n  <cellwidth>16</cellwidth>\n  <cellheight>16</cellheight>\n";
    if (!designer.empty()) xml += "  <designer>" + designer + "</designer>\n";
    if (!description.empty()) xml += "  <description>" + description + "</description>\n";
    xml += "  <layers>\n";
    xml += layer(1, [](char ch) {
        return ch == '#' ? std::string("1|5") : ch == '~' ? std::string() : "1|20";
    });
    xml += layer(2, [](char ch) { return ch == '%' ? std::string("2|63") : std::string(); });
    xml += layer(3, [&](char ch) {
        auto it = doors.find(ch);
        return it == doors.end() ? std::string() : it->second;
    });
    bool plates = false;
    for (const std::string& row : map)
        plates = plates || row.find('^') != std::string::npos;
    if (plates) xml += layer(4, [](char ch) { return ch == '^' ? std::string("3|12") : std::string(); });
    xml += layer(6, [&](char ch) {
        auto it = items.find(ch);
        return it == items.end() ? std::string() : it->second;
    });
    return xml + "  </layers>\n</level>\n";
}

class GameSceneTest : public ::testing::Test {
public:
    using Controller = Scenes::GameScene::SceneManagerComponent;

    void SetUp() override {
        Fresh();
        // Hard links: the build's files without copying them (once per test, whatever it repeats).
        if (!fs::exists(assets.path() / "Prefabs")) CopyAssets();
        engine::Resources::SetRoot(assets.path());
        engine::FileSystem::SetPersistentDataPath(data.path());
        engine::Engine::Current().audio().OpenSilent();
        engine::RegisterEngineComponents();
        murkhold::GameComponents::Register();
        using engine::SceneManager;
        if (!SceneManager::IsRegistered(Scenes::GameScene::GameSceneLayout::Name))
            SceneManager::Register(Scenes::GameScene::GameSceneLayout::Name,
                                   &Scenes::GameScene::GameSceneLayout::Build);
        for (const char* other : {"GameOverScene", "MainMenuScene"})
            if (!SceneManager::IsRegistered(other)) SceneManager::Register(other, [] {});
    }
    void TearDown() override {
        world.Drop();
        engine::Resources::SetRoot({});
        engine::Screen::SetSize(1280, 720);
    }
    void CopyAssets() {
        for (const char* folder : {"Prefabs", "Animations", "Sprite Sheets", "SoundFX"})
            LinkOrCopy(fs::path(MURKHOLD_TEST_ASSETS) / folder, assets.path() / folder);
        for (const char* file :
             {"murkholdArcade.xml", "murkholdCustom.xml", "murkholdZXSpectrum.xml", "murkholdArcadeExits.xml",
              "murkholdCustomExits.xml", "murkholdZXSpectrumExits.xml"})
            fs::copy(fs::path(MURKHOLD_TEST_ASSETS) / file, assets.path() / file);
        Overlay(FixturePath("rules/assets"), assets.path());
    }
    // A new engine, with a game root state of its own.
    void Fresh() {
        world.Renew();
        engine::Screen::SetSize(1920, 1080);
    }
    TestWorld world;

    // Writes "Levels/Arcade/level<id>".
    void WriteLevel(int id, const std::string& name, const std::vector<std::string>& map,
                    const std::string& designer = "", const std::string& description = "") {
        fs::path file = assets.path() / "Levels" / "Arcade" / ("level" + std::to_string(id) + ".xml");
        fs::create_directories(file.parent_path());
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << LevelXml(id, name, map, designer, description);
        engine::Resources::SetRoot(assets.path());
    }

    // Writes "Traps/Arcade/level<id>" with the given <trap> elements.
    void WriteTraps(int id, const std::string& traps) {
        fs::path file = assets.path() / "Traps" / "Arcade" / ("level" + std::to_string(id) + ".xml");
        fs::create_directories(file.parent_path());
        fs::remove(file);
        std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<traps>\n"
                                              << traps << "</traps>\n";
        engine::Resources::SetRoot(assets.path());
    }

    // A new Arcade game of `hero` on `level`, the game scene loaded and its first frame run.
    void StartGame(int level = 1, murkhold::HeroTypes hero = murkhold::HeroTypes::Warrior) {
        ASSERT_TRUE(Scenes::GameScene::GameSceneLayout::NewGame(murkhold::MapTypes::Arcade, hero,
                                                                static_cast<std::int16_t>(level)));
        root = Scenes::ProjectComponent::GetInstance();
        engine::SceneManager::LoadScene(Scenes::GameScene::GameSceneLayout::Name);
        controller = engine::GameObject::FindObjectOfType<Controller>();
        ASSERT_NE(controller, nullptr);
        Frame();
    }
    // Presses Play in the level dialog.
    void Play() {
        controller->ContinueToLevel();
        Frame();
    }
    static void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Current().Frame(dt); }
    static void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            Frame();
    }
    // Frames until the condition holds (at most `seconds` of them); true when it did.
    template <class F>
    static bool RunUntil(F&& condition, float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    murkhold::HeroComponent* hero() const { return controller ? controller->Game().Hero() : nullptr; }
    Scenes::GameScene::HUDComponent& hud() const {
        return *engine::GameObject::FindObjectOfType<Scenes::GameScene::HUDComponent>();
    }
    Scenes::GameScene::LevelDialogComponent& levelDialog() const {
        return *engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                    ->LevelDialog;
    }
    // The progress record as its file holds it.
    murkhold::ArcadeState SavedRecord() const {
        murkhold::ArcadeState saved("Arcade.dat");
        saved.Load();
        return saved;
    }
    // The clips the sound players are playing now.
    static std::vector<std::string> Playing() {
        std::vector<std::string> out;
        for (auto* source : engine::GameObject::FindObjectsOfType<engine::AudioSource>())
            if (source->gameObject().name().rfind("Audio Object", 0) == 0 && source->isPlaying() &&
                source->clip())
                out.push_back(source->clip()->name());
        return out;
    }
    static bool IsPlaying(const std::string& clip) {
        for (const std::string& name : Playing())
            if (name.find(clip) != std::string::npos) return true;
        return false;
    }
    // The object of a level cell (layer id, row, column); null when the cell holds none.
    engine::GameObject* CellObject(int layerId, int row, int column) const {
        murkhold::LevelItem* level = controller->Game().Level();
        auto* layer = level ? level->FindLayer(layerId) : nullptr;
        auto* cell = layer ? layer->cells.At(row, column) : nullptr;
        return cell ? cell->SceneObject.get() : nullptr;
    }
    template <class T>
    T* CellComponent(int layerId, int row, int column) const {
        engine::GameObject* obj = CellObject(layerId, row, column);
        return obj && !obj->destroyed() ? obj->GetComponent<T>() : nullptr;
    }
    // The outcome handed to the game-over scene, or 0.
    int Outcome() const {
        if (!root || root->items().empty()) return 0;
        const int* value = std::any_cast<int>(&root->items().front());
        return value ? *value : 0;
    }

    TempDir assets;
    TempDir data;
    Scenes::ProjectComponent* root = nullptr;
    Controller* controller = nullptr;
};

} // namespace gametest
