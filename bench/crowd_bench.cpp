// Crowds of monsters: the game scene on a generated 128 x 128 level with 40 generators and 200, 400
// or 800 monsters, about 100 of them around the hero, drawn as the game draws headless (offscreen at
// 1280 x 720, the animators running), the hero walking to and fro. One benchmark frame is one game
// frame: input, fixed steps with the physics, every behaviour, the animators, the camera, drawing.
//
// Counters: median_ms (the median frame), physics_ms (the median time in the physics steps of a
// frame), physics_share (their ratio), box2d_ms (a bare Box2D world holding the same shapes on the
// same bodies, the static ones shared per chunk as the engine has them, stepped as often per frame;
// bodies: its bodies; bare_awake: its moving bodies still awake when it is timed, for nothing
// walks them there), in_view (monsters acting at the end), and the allocations of the steady
// frames (those in which no object was made or removed and no label drawn anew: the monsters walk
// and strike, the hero walks): allocs_per_frame outside the physics step, physics_allocs_per_frame
// and box2d_allocs_per_frame in it (AllocationCounter.h). The program fails when a steady frame
// allocates, in the physics step or out of it.
// Targets: 800 monsters at most 2 ms per frame (median), and 800 at most 1.5 x the cost of 200:
// monsters away from the view cost next to nothing.
//   crowd_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchMain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <box2d/box2d.h>
#include <unistd.h>

#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "app/GameScene/GameSceneLayout.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/VirtualStick.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/TextRasterizer.h"
#include "rules/GameComponents.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"

namespace fs = std::filesystem;
using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr int kSize = 128;
constexpr int kGenerators = 40;
constexpr int kNearHero = 100;
constexpr int kHeroRow = 68, kHeroColumn = 64;

// A maze of 8 x 8 rooms (walls every eighth row and column, with a gap in each), one long open row
// through the middle for the hero, and 40 generators of every kind spread over the rooms.
std::vector<std::string> Map() {
    std::vector<std::string> map(kSize, std::string(kSize, '.'));
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const bool edge = r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1;
            const bool grid = (r % 8 == 0 && c % 8 != 4) || (c % 8 == 0 && r % 8 != 4 && r != kHeroRow);
            if (edge || grid) map[size_t(r)][size_t(c)] = '#';
        }
    const char generators[] = "GUDMJ"; // ghosts, grunts, demons, sorcerers, lobbers
    std::mt19937 rng(5);
    for (int g = 0; g < kGenerators; ++g) {
        const int room = (g * 41) % 256;
        const int r = (room / 16) * 8 + 2 + int(rng() % 4), c = (room % 16) * 8 + 2 + int(rng() % 4);
        if (r != kHeroRow) map[size_t(r)][size_t(c)] = generators[g % 5];
    }
    map[kHeroRow][kHeroColumn] = '@';
    return map;
}

std::string LevelXml(const std::vector<std::string>& map) {
    auto layer = [&](int id, auto cellOf) {
        std::string s = "<layer><id>" + std::to_string(id) + "</id><rows>";
        for (const std::string& row : map) {
            s += "<row>";
            for (int c = 0; c < kSize; ++c) {
                if (c) s += ",";
                s += cellOf(row[size_t(c)]);
            }
            s += "</row>";
        }
        return s + "</rows></layer>";
    };
    auto item = [](char ch) -> std::string {
        switch (ch) {
        case '@':
            return "3|21";
        case 'G':
            return "3|22";
        case 'U':
            return "3|25";
        case 'D':
            return "3|28";
        case 'M':
            return "3|31";
        case 'J':
            return "3|34";
        default:
            return "";
        }
    };
    return "<?xml version=\"1.0\"?><level><id>1</id><name>Crowd</name><mapwidth>128</mapwidth>"
           "<mapheight>128</mapheight><cellwidth>16</cellwidth><cellheight>16</cellheight><layers>" +
           layer(1, [](char ch) { return std::string(ch == '#' ? "1|5" : "1|20"); }) + layer(6, item) +
           "</layers></level>";
}

// Stopwatches around the physics step: the engine runs systems by order, the physics world at 0.
struct PhysicsStart final : EngineSystem {
    WallClock::time_point* at = nullptr;
    int Order() const override { return -1; }
    void FixedStep(float) override { *at = WallClock::now(); }
};
struct PhysicsEnd final : EngineSystem {
    WallClock::time_point* at = nullptr;
    double* total = nullptr;
    int Order() const override { return 1; }
    void FixedStep(float) override {
        *total += std::chrono::duration<double, std::milli>(WallClock::now() - *at).count();
    }
};

// Every collider of the scene copied into a bare Box2D world as the engine places it: a static
// collider (an object without a rigid body) as a box or circle in world space on one shared static
// body per 16 x 16 cell chunk (PhysicsWorld::kChunkCells), the hero and the monsters on dynamic
// bodies of their own; triggers as sensors.
struct BareWorld {
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> moving;
    std::map<std::pair<int, int>, b2Body*> chunks;

    b2Body* ChunkAt(Vector2 p) {
        constexpr float kChunk = float(PhysicsWorld::kChunkCells);
        b2Body*& chunk =
            chunks[{int(std::floor((p.x + 0.5f) / kChunk)), int(std::floor((p.y + 0.5f) / kChunk))}];
        if (!chunk) {
            b2BodyDef def; // at the origin: the shapes are placed in world space
            chunk = world.CreateBody(&def);
        }
        return chunk;
    }

    BareWorld() {
        for (const auto& owned : Engine::Current().Objects()) {
            GameObject* obj = owned.get();
            if (!obj || obj->destroyed() || !obj->activeInHierarchy()) continue;
            const auto* box = obj->GetComponent<BoxCollider2D>();
            const auto* circle = obj->GetComponent<CircleCollider2D>();
            if (!box && !circle) continue;
            const auto* rigid = obj->GetComponent<Rigidbody2D>();
            const Vector3 p = obj->transform().position();
            const Vector3 scale = obj->transform().lossyScale();
            const float angle = obj->transform().eulerAngles().z * Mathf::Deg2Rad;
            b2Body* body = nullptr;
            // Where the shape's centre sits in its body.
            b2Transform place;
            place.SetIdentity();
            if (rigid) {
                b2BodyDef def;
                def.position.Set(p.x, p.y);
                def.angle = angle;
                def.fixedRotation = true;
                def.gravityScale = 0;
                def.type = rigid->bodyType() == RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
                body = world.CreateBody(&def);
                moving.push_back(body);
            } else {
                body = ChunkAt({p.x, p.y});
                place.Set(b2Vec2(p.x, p.y), angle);
            }
            b2FixtureDef fd;
            fd.density = 1;
            fd.friction = 0.4f;
            b2PolygonShape polygon;
            b2CircleShape round;
            if (box) {
                const b2Vec2 centre =
                    b2Mul(place, b2Vec2(box->offset().x * scale.x, box->offset().y * scale.y));
                polygon.SetAsBox(std::fabs(box->size().x * scale.x) / 2,
                                 std::fabs(box->size().y * scale.y) / 2, centre, rigid ? 0.0f : angle);
                fd.shape = &polygon;
                fd.isSensor = box->isTrigger();
            } else {
                round.m_radius = circle->radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
                round.m_p = b2Mul(place, b2Vec2(circle->offset().x * scale.x, circle->offset().y * scale.y));
                fd.shape = &round;
                fd.isSensor = circle->isTrigger();
            }
            body->CreateFixture(&fd);
        }
    }
};

struct Crowd {
    fs::path root = fs::temp_directory_path() / ("murkhold-crowd-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Renderer> target;
    Scenes::GameScene::SceneManagerComponent* controller = nullptr;
    PhysicsStart start;
    PhysicsEnd end;
    alloccount::PhysicsStepStart allocationsStart;
    alloccount::PhysicsStepEnd allocationsEnd;
    WallClock::time_point stepStarted;
    double physicsMs = 0;

    bool Open(int monsters, std::string& error) {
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
        fs::create_directories(assets / "Levels/Arcade");
        fs::remove(assets / "Levels/Arcade/level1.xml");
        const std::vector<std::string> map = Map();
        std::ofstream(assets / "Levels/Arcade/level1.xml") << LevelXml(map);
        Resources::SetRoot(assets);
        FileSystem::SetPersistentDataPath(data);
        Engine::Current().Reset();
        Screen::SetSize(1280, 720);
        target = Renderer::CreateOffscreen(1280, 720);
        Renderer::SetCurrent(target.get());
        Engine::Current().audio().OpenSilent();
        RegisterEngineComponents();
        RenderSystem::Install();
        AnimationSystem::Install();
        murkhold::GameComponents::Register();
        SceneManager::Register(Scenes::GameScene::GameSceneLayout::Name,
                               &Scenes::GameScene::GameSceneLayout::Build);
        Scenes::ProjectComponent::ResetState();
        Random::Seed(9);
        if (!Scenes::GameScene::GameSceneLayout::NewGame(murkhold::MapTypes::Arcade,
                                                         murkhold::HeroTypes::Elf)) {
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
        murkhold::HeroComponent* hero = controller->Game().Hero();
        if (!hero) {
            error = "no hero on the level";
            return false;
        }
        // A hero that outlasts the run: blows glance off its armour, its own touch harms nobody, so
        // the crowd stays as large as it was made.
        hero->Armour(0.1f);
        hero->Melee(0);
        controller->Stats().Health(100000000);
        // The generators stay (they are drawn and probed) but release no more.
        for (auto* generator : GameObject::FindObjectsOfType<murkhold::GeneratorComponent>())
            generator->Max(0);
        // Monsters: 100 in the hero's part of the level, the rest anywhere else.
        std::mt19937 rng(13);
        std::vector<std::pair<int, int>> nearCells, farCells;
        for (int r = 1; r < kSize - 1; ++r)
            for (int c = 1; c < kSize - 1; ++c) {
                if (map[size_t(r)][size_t(c)] != '.') continue;
                const bool near = std::abs(r - kHeroRow) <= 5 && std::abs(c - kHeroColumn) <= 11 &&
                                  !(r == kHeroRow && std::abs(c - kHeroColumn) < 3);
                (near ? nearCells : farCells).push_back({r, c});
                (void)near;
            }
        std::shuffle(nearCells.begin(), nearCells.end(), rng);
        std::shuffle(farCells.begin(), farCells.end(), rng);
        const murkhold::MonsterTypes kinds[] = {
            murkhold::MonsterTypes::Ghost, murkhold::MonsterTypes::Grunt, murkhold::MonsterTypes::Demon,
            murkhold::MonsterTypes::Sorcerer, murkhold::MonsterTypes::Lobber};
        for (int i = 0; i < monsters; ++i) {
            const auto& cell = i < kNearHero ? nearCells[size_t(i)] : farCells[size_t(i - kNearHero)];
            controller->AddMonster(kinds[i % 5], {float(cell.second), float(-cell.first), 0},
                                   murkhold::FromInt<murkhold::DirectionTypes>(1 + i % 8), nullptr, 1 + i % 3,
                                   0);
        }
        // They stand for the monsters a level places on its cells: the level's start makes room for
        // their contacts, as it does for those a level holds when it starts.
        controller->Flow().ReserveContacts();
        start.at = &stepStarted;
        end.at = &stepStarted;
        end.total = &physicsMs;
        Engine::Current().AddSystem(&start);
        Engine::Current().AddSystem(&end);
        Engine::Current().AddSystem(&allocationsStart);
        Engine::Current().AddSystem(&allocationsEnd);
        Engine::Current().RunFrames(30, 1.0f / 60);
        return true;
    }
    int InView() const {
        int n = 0;
        for (auto* monster : murkhold::MonsterComponent::Instances())
            n += monster->InView();
        return n;
    }
    ~Crowd() {
        Engine::Current().RemoveSystem(&start);
        Engine::Current().RemoveSystem(&end);
        Engine::Current().RemoveSystem(&allocationsStart);
        Engine::Current().RemoveSystem(&allocationsEnd);
        VirtualStick::Reset();
        Engine::Current().Reset();
        Renderer::SetCurrent(nullptr);
        Scenes::ProjectComponent::ResetState();
        Resources::SetRoot({});
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_CrowdFrame(benchmark::State& state) {
    Crowd crowd;
    std::string error;
    if (!crowd.Open(int(state.range(0)), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> frames, physics;
    // Room for every frame, so that the benchmark's own lists allocate nothing while it counts.
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    physics.reserve(static_cast<std::size_t>(state.max_iterations));
    alloccount::SteadyAllocations steady;
    int frame = 0;
    for (auto _ : state) {
        // East for two seconds, west for two, along the open row.
        if (frame % 240 == 0) VirtualStick::Hold({1, 0});
        if (frame % 240 == 120) VirtualStick::Hold({-1, 0});
        crowd.physicsMs = 0;
        const alloccount::SceneMarks marksBefore = alloccount::SceneMarks::Take();
        alloccount::AllocationTrace::BeginFrame();
        const alloccount::Counts allocationsBefore = alloccount::Now();
        const auto t0 = WallClock::now();
        Engine::Current().Frame(1.0f / 60);
        const double ms = std::chrono::duration<double, std::milli>(WallClock::now() - t0).count();
        const alloccount::Counts allocations = alloccount::Now() - allocationsBefore;
        const bool isSteady = alloccount::SceneMarks::Take() == marksBefore && frame % 120 != 0;
        alloccount::AllocationTrace::EndFrame(isSteady);
        if (isSteady) steady.Add(allocations);
        frames.push_back(ms);
        physics.push_back(crowd.physicsMs);
        state.SetIterationTime(ms / 1000);
        ++frame;
    }
    const double median = Median(frames), physicsMedian = Median(physics);
    state.counters["median_ms"] = median;
    state.counters["physics_ms"] = physicsMedian;
    state.counters["physics_share"] = median > 0 ? physicsMedian / median : 0;
    state.counters["in_view"] = crowd.InView();
    state.counters["monsters"] = double(murkhold::MonsterComponent::InstanceCount());
    steady.Report(state);
    alloccount::AllocationTrace::Print("the crowd frame");

    // The same bodies in a bare Box2D world, stepped as often per frame (50 steps a second at 60
    // frames a second).
    BareWorld bare;
    for (int i = 0; i < 50; ++i)
        bare.world.Step(Time::fixedDeltaTime(), 8, 3);
    std::vector<double> steps;
    for (int i = 0; i < 300; ++i) {
        const auto t0 = WallClock::now();
        bare.world.Step(Time::fixedDeltaTime(), 8, 3);
        steps.push_back(std::chrono::duration<double, std::milli>(WallClock::now() - t0).count());
    }
    state.counters["box2d_ms"] = Median(steps) * 50.0 / 60.0;
    state.counters["bodies"] = double(bare.world.GetBodyCount());
    // Nothing drives the bare world's bodies: those that came to rest sleep, where the game's walk.
    int awake = 0;
    for (const b2Body* body : bare.moving)
        awake += body->IsAwake();
    state.counters["bare_awake"] = awake;
}

} // namespace

BENCHMARK(BM_CrowdFrame)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->Iterations(900)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
MURKHOLD_BENCHMARK_MAIN()
