// The game scene with the hero walking to and fro: one headless frame as the game runs it (input,
// fixed steps with the physics, behaviour updates, the animators, the camera follow, and drawing
// the world and the interface into a 1280 x 720 offscreen image, as `murkhold --headless` does).
//   Drawn/ArcadeLevel6      the shipped Arcade level 6 (64 x 64)
//   Drawn/Generated64       a generated 64 x 64 maze of rooms
//   Drawn/Generated128      the same maze at 128 x 128: the frame follows the view, not the level
//   Undrawn/...             the same frames without a renderer (logic, physics and animation only)
// Counters: objects in the scene, monsters at the end, sprites drawn, allocs_per_frame (heap allocations per
// steady frame outside the physics step: a frame in which no object was made or removed, the stick did not
// turn and no label was drawn anew; counted, not assumed), physics_allocs_per_frame and
// box2d_allocs_per_frame (in the physics step, and Box2D's own among them; AllocationCounter.h),
// steady_frames, rss_MB (resident memory with the level built).
// Targets (medians): a drawn frame 0.35 ms or less on level 6; 128 x 128 at most 1.3 x the 64 x 64
// frame; no allocation in a steady frame, in the physics step or out of it (the program prints FAIL
// and exits 1 when one allocates). box2d_bodies: the physics world's bodies (a static collider has
// none of its own; a chunk of them shares one); physics_ms: the mean time per frame in the physics
// steps; monsters: how many there are at the end.
//   game_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "AllocationCounter.h"
#include "BenchMain.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "app/GameScene/GameSceneLayout.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualStick.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextRasterizer.h"
#include "rules/GameComponents.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"
#include "ui/HUDComponent.h"

#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A maze of rooms of kSize cells a side: outer walls, a wall every eighth row and column with
// gaps, and in the rooms pickups, doors in some gaps and a generator per room. The hero starts in
// the middle of a long open row.
std::string LevelXml(int kSize) {
    std::vector<std::string> map(kSize, std::string(kSize, '.'));
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const bool edge = r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1;
            const bool grid = (r % 8 == 0 && c % 8 != 4) || (c % 8 == 0 && r % 8 != 4 && r != 36);
            if (edge || grid) map[static_cast<size_t>(r)][static_cast<size_t>(c)] = '#';
        }
    std::mt19937 rng(3);
    const char items[] = "k$fcpbo";
    const int roomsPerRow = kSize / 8;
    for (int room = 0; room < roomsPerRow * roomsPerRow; ++room) {
        const int r0 = (room / roomsPerRow) * 8, c0 = (room % roomsPerRow) * 8;
        for (int i = 0; i < 5; ++i) {
            const int r = r0 + 1 + static_cast<int>(rng() % 7), c = c0 + 1 + static_cast<int>(rng() % 7);
            if (r == 36) continue;
            map[static_cast<size_t>(r)][static_cast<size_t>(c)] = items[rng() % 7];
        }
        if (r0 > 0 && r0 != 32) map[static_cast<size_t>(r0)][static_cast<size_t>(c0 + 4)] = 'h';
        map[static_cast<size_t>(r0 + 2)][static_cast<size_t>(c0 + 2)] = 'G';
    }
    map[36][static_cast<size_t>(kSize / 2)] = '@';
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
        case '@':
            return "3|21";
        case 'k':
            return "3|6";
        case '$':
            return "3|5";
        case 'f':
            return "3|8";
        case 'c':
            return "3|7";
        case 'p':
            return "3|11";
        case 'b':
            return "3|19";
        case 'o':
            return "3|20";
        case 'G':
            return "3|25";
        default:
            return "";
        }
    };
    return "<?xml version=\"1.0\"?><level><id>1</id><name>Benchmark</name><mapwidth>" +
           std::to_string(kSize) + "</mapwidth><mapheight>" + std::to_string(kSize) +
           "</mapheight><cellwidth>16</cellwidth><cellheight>16</cellheight><layers>" +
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

// Which level a run plays: a shipped one of the Arcade set, or a generated maze of `size` cells.
struct LevelChoice {
    std::int16_t shipped = 0;
    int size = 0;
};

struct Game {
    fs::path root = fs::temp_directory_path() / ("murkhold-game-bench-" + std::to_string(::getpid()));
    Scenes::GameScene::SceneManagerComponent* controller = nullptr;
    std::unique_ptr<Renderer> target;
    alloccount::PhysicsStepStart physicsStart;
    alloccount::PhysicsStepEnd physicsEnd;

    bool Open(LevelChoice level, bool drawn, std::string& error) {
        fs::remove_all(root);
        const fs::path assets = root / "assets", data = root / "data";
        fs::create_directories(data);
        std::error_code ec;
        fs::copy(MURKHOLD_BENCH_ASSETS, assets,
                 fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) {
            fs::remove_all(assets, ec);
            fs::copy(MURKHOLD_BENCH_ASSETS, assets, fs::copy_options::recursive);
        }
        // The definitions of the rules fixtures when the build has none of its own.
        if (!fs::exists(assets / "Nodes"))
            fs::copy(fs::path(__FILE__).parent_path().parent_path() / "tests/fixtures/rules/assets", assets,
                     fs::copy_options::recursive);
        if (level.size > 0) {
            fs::create_directories(assets / "Levels/Arcade");
            fs::remove(assets / "Levels/Arcade/level1.xml"); // a link to the build's file: unlinked
            std::ofstream(assets / "Levels/Arcade/level1.xml") << LevelXml(level.size);
        }
        Resources::SetRoot(assets);
        FileSystem::SetPersistentDataPath(data);
        Engine::Current().Reset();
        Screen::SetSize(1280, 720);
        if (drawn) {
            target = Renderer::CreateOffscreen(1280, 720);
            Renderer::SetCurrent(target.get());
        }
        Engine::Current().audio().OpenSilent();
        RegisterEngineComponents();
        murkhold::GameComponents::Register();
        SceneManager::Register(Scenes::GameScene::GameSceneLayout::Name,
                               &Scenes::GameScene::GameSceneLayout::Build);
        Scenes::ProjectComponent::ResetState();
        const std::int16_t number = level.size > 0 ? 1 : level.shipped;
        if (!Scenes::GameScene::GameSceneLayout::NewGame(murkhold::MapTypes::Arcade, murkhold::HeroTypes::Elf,
                                                         number)) {
            error = "no new game";
            return false;
        }
        SceneManager::LoadScene(Scenes::GameScene::GameSceneLayout::Name);
        controller = GameObject::FindObjectOfType<Scenes::GameScene::SceneManagerComponent>();
        Engine::Current().Frame(1.0f / 60);
        if (!controller || !controller->Game().Definitions) {
            error = "the game scene did not start";
            return false;
        }
        controller->ContinueToLevel();
        if (!controller->Game().Hero()) {
            error = "no hero on the level";
            return false;
        }
        Engine::Current().AddSystem(&physicsStart);
        Engine::Current().AddSystem(&physicsEnd);
        // Two seconds to settle: first frames, pools filled, the field's sprites in place.
        Engine::Current().RunFrames(120);
        return true;
    }
    ~Game() {
        Engine::Current().RemoveSystem(&physicsStart);
        Engine::Current().RemoveSystem(&physicsEnd);
        VirtualStick::Reset();
        Engine::Current().Reset();
        Renderer::SetCurrent(nullptr);
        Scenes::ProjectComponent::ResetState();
        Resources::SetRoot({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void Play(benchmark::State& state, LevelChoice level, bool drawn) {
    Game game;
    std::string error;
    if (!game.Open(level, drawn, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["objects"] = static_cast<double>(Engine::Current().ObjectCount());
    state.counters["rss_MB"] = static_cast<double>(ResidentKilobytes()) / 1024.0;
    state.counters["box2d_bodies"] = static_cast<double>(Engine::Current().physics().BodiesInWorld());
    alloccount::gPhysicsMs = 0;
    int frame = 0;
    float walked = 0;
    Vector3 last = game.controller->Game().Hero()->transform().position();
    alloccount::SteadyAllocations steady;
    double drawnSprites = 0;
    for (auto _ : state) {
        // East for two seconds, west for two: along the open row, turning at the walls.
        if (frame % 240 == 0) VirtualStick::Hold({1, 0});
        if (frame % 240 == 120) VirtualStick::Hold({-1, 0});
        const alloccount::SceneMarks marksBefore = alloccount::SceneMarks::Take();
        alloccount::AllocationTrace::BeginFrame();
        const alloccount::Counts allocationsBefore = alloccount::Now();
        Engine::Current().Frame(1.0f / 60);
        const alloccount::Counts allocations = alloccount::Now() - allocationsBefore;
        // A steady frame makes, starts and removes nothing (a monster let out or killed), the stick
        // keeps its direction and no label shows new text (the health label counts down twice a
        // second).
        const bool isSteady = alloccount::SceneMarks::Take() == marksBefore && frame % 120 != 0;
        alloccount::AllocationTrace::EndFrame(isSteady);
        if (isSteady) steady.Add(allocations);
        drawnSprites += Engine::Current().render().spritesDrawn();
        ++frame;
        const Vector3 now = game.controller->Game().Hero()->transform().position();
        walked += Vector3::Distance(now, last);
        last = now;
    }
    state.counters["walked"] = walked;
    state.counters["physics_ms"] = alloccount::gPhysicsMs / std::max(1, frame);
    state.counters["monsters"] = static_cast<double>(murkhold::MonsterComponent::InstanceCount());
    state.counters["health"] = game.controller->Stats().Health();
    state.counters["sprites"] = drawnSprites / std::max(1, frame);
    steady.Report(state);
    alloccount::AllocationTrace::Print(drawn ? "the drawn frame" : "the undrawn frame");
}

void BM_GameFrame_Drawn_ArcadeLevel6(benchmark::State& state) { Play(state, {6, 0}, true); }
void BM_GameFrame_Drawn_Generated64(benchmark::State& state) { Play(state, {0, 64}, true); }
void BM_GameFrame_Drawn_Generated128(benchmark::State& state) { Play(state, {0, 128}, true); }
void BM_GameFrame_Undrawn_ArcadeLevel6(benchmark::State& state) { Play(state, {6, 0}, false); }
void BM_GameFrame_Undrawn_Generated64(benchmark::State& state) { Play(state, {0, 64}, false); }
void BM_GameFrame_Undrawn_Generated128(benchmark::State& state) { Play(state, {0, 128}, false); }

} // namespace

BENCHMARK(BM_GameFrame_Drawn_ArcadeLevel6)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_GameFrame_Drawn_Generated64)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_GameFrame_Drawn_Generated128)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_GameFrame_Undrawn_ArcadeLevel6)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_GameFrame_Undrawn_Generated64)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_GameFrame_Undrawn_Generated128)->Unit(benchmark::kMillisecond)->Iterations(1500);
MURKHOLD_BENCHMARK_MAIN()
