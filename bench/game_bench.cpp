// The game scene on a 64 x 64 level with the hero walking to and fro: one headless frame (input,
// fixed steps with the physics, behaviour updates, the animators, the camera follow; no drawing).
// Targets: 0.5 ms per frame or less (median); the process's resident memory with the level built
// 150 MB or less (counter rss_MB).
//   game_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "BenchMain.h"
#include "app/GameScene/GameSceneLayout.h"
#include "session/ProjectComponent.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualStick.h"
#include "rules/GameComponents.h"
#include "actors/HeroComponent.h"
#include "rules/SceneManagerComponent.h"
#include "ui/HUDComponent.h"

#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kSize = 64;

// A 64 x 64 maze of rooms: outer walls, a wall every eighth row and column with gaps, and in the
// rooms pickups, doors in some gaps and a generator per room. The hero starts in the middle of a
// long open row.
std::string LevelXml() {
    std::vector<std::string> map(kSize, std::string(kSize, '.'));
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const bool edge = r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1;
            const bool grid = (r % 8 == 0 && c % 8 != 4) || (c % 8 == 0 && r % 8 != 4 && r != 36);
            if (edge || grid) map[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
        }
    std::mt19937 rng(3);
    const char items[] = "k$fcpbo";
    for (int room = 0; room < 64; ++room) {
        const int r0 = (room / 8) * 8, c0 = (room % 8) * 8;
        for (int i = 0; i < 5; ++i) {
            const int r = r0 + 1 + static_cast<int>(rng() % 7), c = c0 + 1 + static_cast<int>(rng() % 7);
            if (r == 36) continue;
            map[static_cast<size_t>(r)][static_cast<size_t>(c)] = items[rng() % 7];
        }
        if (r0 > 0 && r0 != 32) map[static_cast<size_t>(r0)][static_cast<size_t>(c0 + 4)] = 'h';
        map[static_cast<size_t>(r0 + 2)][static_cast<size_t>(c0 + 2)] = 'G';
    }
    map[36][32] = '@';
    auto layer = [&](int id, auto cellOf) {
        std::string s = "<layer><id>" + std::to_string(id) + "</id><rows>";
        for (const std::string& row : map) {
            s += "<row>";
            for (int c = 0; c < kSize; ++c) {
                if (c) s += ",";
                s += cellOf(row[static_cast<size_t>(c)]);
            }
            s += "</row>";
        }
        return s + "</rows></layer>";
    };
    auto item = [](char ch) -> std::string {
        switch (ch) {
        case '@': return "3|21";
        case 'k': return "3|6";
        case '$': return "3|5";
        case 'f': return "3|8";
        case 'c': return "3|7";
        case 'p': return "3|11";
        case 'b': return "3|19";
        case 'o': return "3|20";
        case 'G': return "3|25";
        default: return "";
        }
    };
    return "<?xml version=\"1.0\"?><level><id>1</id><name>Benchmark</name><mapwidth>64</mapwidth>"
           "<mapheight>64</mapheight><cellwidth>16</cellwidth><cellheight>16</cellheight><layers>" +
           layer(1, [](char ch) { return std::string(ch == '#' ? "1|5" : "1|20"); }) +
           layer(3, [](char ch) { return std::string(ch == 'h' ? "3|14" : ""); }) + layer(6, item) +
           "</layers></level>";
}

long ResidentKilobytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Game {
    fs::path root = fs::temp_directory_path() / ("murkhold-game-bench-" + std::to_string(::getpid()));
    Scenes::GameScene::SceneManagerComponent* controller = nullptr;

    bool Open(std::string& error) {
        fs::remove_all(root);
        const fs::path assets = root / "assets", data = root / "data";
        fs::create_directories(data);
        std::error_code ec;
        fs::copy(MURKHOLD_BENCH_ASSETS, assets, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) {
            fs::remove_all(assets, ec);
            fs::copy(MURKHOLD_BENCH_ASSETS, assets, fs::copy_options::recursive);
        }
        // The definitions of the rules fixtures when the build has none of its own.
        if (!fs::exists(assets / "Nodes"))
            fs::copy(fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/rules/assets", assets,
                     fs::copy_options::recursive);
        fs::create_directories(assets / "Levels/Arcade");
        fs::remove(assets / "Levels/Arcade/level1.xml"); // a link to the build's file: unlinked
        std::ofstream(assets / "Levels/Arcade/level1.xml") << LevelXml();
        Resources::SetRoot(assets);
        FileSystem::SetPersistentDataPath(data);
        Engine::Current().Reset();
        Screen::SetSize(1280, 720);
        Engine::Current().audio().OpenSilent();
        RegisterEngineComponents();
        murkhold::GameComponents::Register();
        SceneManager::Register(Scenes::GameScene::GameSceneLayout::Name, &Scenes::GameScene::GameSceneLayout::Build);
        Scenes::ProjectComponent::ResetState();
        if (!Scenes::GameScene::GameSceneLayout::NewGame(murkhold::MapTypes::Arcade, murkhold::HeroTypes::Elf)) {
            error = "no new game";
            return false;
        }
        SceneManager::LoadScene(Scenes::GameScene::GameSceneLayout::Name);
        controller = GameObject::FindObjectOfType<Scenes::GameScene::SceneManagerComponent>();
        Engine::Current().Frame(1.0f / 60);
        if (!controller || !controller->GameProject()) {
            error = "the game scene did not start";
            return false;
        }
        controller->ContinueToLevel();
        if (!controller->Hero()) {
            error = "no hero on the level";
            return false;
        }
        Engine::Current().RunFrames(10);
        return true;
    }
    ~Game() {
        VirtualStick::Reset();
        Engine::Current().Reset();
        Scenes::ProjectComponent::ResetState();
        Resources::SetRoot({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void BM_GameFrame64x64HeroWalking(benchmark::State& state) {
    Game game;
    std::string error;
    if (!game.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["objects"] = static_cast<double>(Engine::Current().ObjectCount());
    state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    int frame = 0;
    float walked = 0;
    Vector3 last = game.controller->Hero()->transform().position();
    for (auto _ : state) {
        // East for two seconds, west for two: along the open row, turning at the walls.
        if (frame % 240 == 0) VirtualStick::Hold({1, 0});
        if (frame % 240 == 120) VirtualStick::Hold({-1, 0});
        Engine::Current().Frame(1.0f / 60);
        ++frame;
        const Vector3 now = game.controller->Hero()->transform().position();
        walked += Vector3::Distance(now, last);
        last = now;
    }
    state.counters["walked"] = walked;
    state.counters["health"] = game.controller->Stats().Health();
}

} // namespace

BENCHMARK(BM_GameFrame64x64HeroWalking)->Unit(benchmark::kMillisecond)->Iterations(3000);
MURKHOLD_BENCHMARK_MAIN()
