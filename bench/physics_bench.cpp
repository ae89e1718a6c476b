// Physics costs: one step of a crowded level (500 moving bodies among 4000 wall tiles) through the
// engine, contact reports included, against a bare Box2D world holding the same bodies; and short
// probe lines against a 64 x 64 tile maze, as the hero and the monsters cast them every frame.
//   Box2DStep          the bare world as the engine builds it: the walls as fixtures of one static
//                      body per 16 x 16 chunk (PhysicsWorld::kChunkCells), the walkers' own bodies
//   Box2DStepBodyEach  the same walls with a static body each, as the engine built them before
//   EngineStep         the engine's step: mirroring, the step, the reports delivered
//   EngineOverBox2D    the engine and the bare world of the same bodies stepped in pairs; "ratio"
//                      is the median of the per-pair ratios (target: at most 1.1)
// Counters: allocs_per_step (heap allocations per step, counted), bodies (Box2D bodies).
// Medians: physics_bench --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// Every heap allocation of the process is counted (AllocationCounter.h), so a benchmark can prove
// that its loop allocates nothing.
namespace {
std::uint64_t Allocations() { return alloccount::Now().all; }
const bool kCountingAllocations = alloccount::SteadyAllocations::kCountingEnabled();
} // namespace

using namespace engine;

namespace {

constexpr float kDt = 0.02f;

// A small deterministic generator, so that both step benchmarks build the very same level.
struct Lcg {
    std::uint64_t s;
    std::uint32_t Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<std::uint32_t>(s >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
    float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / float(0x1000000); }
};

const b2Vec2 kDirections[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

// 4000 wall tiles (a border and scattered blocks) in a 100 x 100 field and 500 walkers on free tiles,
// each heading one of the eight ways at 3 tiles a second and turning every 50 steps.
struct Level {
    static constexpr int kSize = 100, kWalls = 4000, kWalkers = 500;
    std::vector<b2Vec2> walls, walkers;
    std::vector<int> heading;

    Level() {
        std::vector<char> wall(kSize * kSize, 0);
        auto mark = [&](int x, int y) {
            if (!wall[y * kSize + x]) {
                wall[y * kSize + x] = 1;
                walls.push_back({float(x), float(y)});
            }
        };
        for (int i = 0; i < kSize; ++i) {
            mark(i, 0);
            mark(i, kSize - 1);
            mark(0, i);
            mark(kSize - 1, i);
        }
        Lcg rng{42};
        while (int(walls.size()) < kWalls)
            mark(1 + rng.Below(kSize - 2), 1 + rng.Below(kSize - 2));
        while (int(walkers.size()) < kWalkers) {
            int x = 1 + rng.Below(kSize - 2), y = 1 + rng.Below(kSize - 2);
            if (wall[y * kSize + x] == 0) {
                wall[y * kSize + x] = 2;
                walkers.push_back({float(x), float(y)});
                heading.push_back(rng.Below(8));
            }
        }
    }
    b2Vec2 Velocity(int i, int step) const {
        b2Vec2 d = kDirections[(heading[i] + step / 50) % 8];
        d.Normalize();
        return 3.0f * d;
    }
};

// What the actors do with their reports, reduced to counting them.
class ContactCounter : public Behaviour {
public:
    long long reports = 0;
    void OnCollisionEnter2D(const Collision2D& c) override { reports += c.otherCollider != nullptr; }
    void OnCollisionStay2D(const Collision2D& c) override { reports += c.otherCollider != nullptr; }
};

// The level as scene objects: walls under a level object, walkers with a rigid body, a circle and a
// behaviour that takes their reports.
struct EngineLevel {
    std::vector<Rigidbody2D*> bodies;
    std::vector<ContactCounter*> counters;
    int step = 0;

    explicit EngineLevel(const Level& level) {
        Engine::Current().Reset();
        auto* root = GameObject::Create("Level");
        const int wallLayer = Layers::NameToLayer("Walls"), enemyLayer = Layers::NameToLayer("Enemies");
        for (b2Vec2 p : level.walls) {
            auto* w = GameObject::Create("Wall", root);
            w->layer(wallLayer);
            w->transform().localPosition({p.x, p.y, 0});
            w->AddComponent<BoxCollider2D>();
        }
        for (b2Vec2 p : level.walkers) {
            auto* m = GameObject::Create("Walker", root);
            m->layer(enemyLayer);
            m->tag("Enemy");
            m->transform().localPosition({p.x, p.y, 0});
            auto* rb = m->AddComponent<Rigidbody2D>();
            rb->gravityScale(0);
            rb->freezeRotation(true);
            m->AddComponent<CircleCollider2D>()->radius(0.4f);
            counters.push_back(m->AddComponent<ContactCounter>());
            bodies.push_back(rb);
        }
    }
    ~EngineLevel() { Engine::Current().Reset(); }
    void Step(const Level& level) {
        for (int i = 0; i < Level::kWalkers; ++i) {
            const b2Vec2 v = level.Velocity(i, step);
            bodies[size_t(i)]->velocity({v.x, v.y});
        }
        Engine::Current().physics().FixedStep(kDt);
        ++step;
    }
    long long Reports() const {
        long long n = 0;
        for (auto* c : counters)
            n += c->reports;
        return n;
    }
};

// The same level in a bare Box2D world, made in the order the engine makes it: the walkers'
// bodies, the walls, the walkers' shapes. The walls as the engine has them (boxes placed in world
// space on a static body per chunk, made when the chunk's first wall comes), or, for comparison,
// with a static body each.
struct BareLevel {
    enum class Walls { Shared, BodyEach };
    b2World world{b2Vec2(0, 0)};
    std::vector<b2Body*> bodies;
    int step = 0;

    explicit BareLevel(const Level& level, Walls walls = Walls::Shared) {
        for (b2Vec2 p : level.walkers) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = p;
            def.fixedRotation = true;
            def.gravityScale = 0;
            def.angularDamping = 0.05f;
            bodies.push_back(world.CreateBody(&def));
        }
        constexpr int kChunk = PhysicsWorld::kChunkCells;
        std::map<std::pair<int, int>, b2Body*> chunks;
        for (b2Vec2 p : level.walls) {
            b2PolygonShape box;
            b2Body* b = nullptr;
            if (walls == Walls::Shared) {
                const auto key = std::make_pair(int(std::floor((p.x + 0.5f) / kChunk)),
                                                int(std::floor((p.y + 0.5f) / kChunk)));
                b2Body*& chunk = chunks[key];
                if (!chunk) {
                    b2BodyDef def;
                    chunk = world.CreateBody(&def);
                }
                b = chunk;
                box.SetAsBox(0.5f, 0.5f, p, 0);
            } else {
                b2BodyDef def;
                def.position = p;
                b = world.CreateBody(&def);
                box.SetAsBox(0.5f, 0.5f);
            }
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
        for (b2Body* b : bodies) {
            b2CircleShape circle;
            circle.m_radius = 0.4f;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
    }
    void Step(const Level& level) {
        for (int i = 0; i < Level::kWalkers; ++i)
            bodies[size_t(i)]->SetLinearVelocity(level.Velocity(i, step));
        world.Step(kDt, 8, 3);
        ++step;
    }
};

void CountAllocations(benchmark::State& state, std::uint64_t allocations) {
    if (kCountingAllocations)
        state.counters["allocs_per_step"] = double(allocations) / double(state.iterations());
}

void BM_EngineStep(benchmark::State& state) {
    const Level level;
    EngineLevel scene(level);
    for (int i = 0; i < 50; ++i)
        scene.Step(level); // settle into walls, fill the contact lists
    const long long before = scene.Reports();
    const std::uint64_t allocationsBefore = Allocations();
    for (auto _ : state)
        scene.Step(level);
    CountAllocations(state, Allocations() - allocationsBefore);
    state.counters["reports_per_step"] = double(scene.Reports() - before) / double(state.iterations());
    state.counters["bodies"] = double(Engine::Current().physics().BodiesInWorld());
    state.counters["contacts"] = double(Engine::Current().physics().world().GetContactCount());
}

void Box2DStep(benchmark::State& state, BareLevel::Walls walls) {
    const Level level;
    BareLevel bare(level, walls);
    for (int i = 0; i < 50; ++i)
        bare.Step(level);
    const std::uint64_t allocationsBefore = Allocations();
    for (auto _ : state)
        bare.Step(level);
    CountAllocations(state, Allocations() - allocationsBefore);
    state.counters["bodies"] = double(bare.world.GetBodyCount());
    state.counters["contacts"] = double(bare.world.GetContactCount());
}

void BM_Box2DStep(benchmark::State& state) { Box2DStep(state, BareLevel::Walls::Shared); }
void BM_Box2DStepBodyEach(benchmark::State& state) { Box2DStep(state, BareLevel::Walls::BodyEach); }

// Both worlds side by side, one step of each in turn: the machine's ups and downs hit both steps of
// a pair alike, so the median of the per-pair ratios is the engine's cost over bare Box2D.
void BM_EngineOverBox2D(benchmark::State& state) {
    const Level level;
    BareLevel bare(level);
    EngineLevel scene(level);
    for (int i = 0; i < 50; ++i) {
        bare.Step(level);
        scene.Step(level);
    }
    std::vector<double> bareTimes, engineTimes, ratios;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bare.Step(level);
        const auto t1 = std::chrono::steady_clock::now();
        scene.Step(level);
        const auto t2 = std::chrono::steady_clock::now();
        const double b = std::chrono::duration<double, std::micro>(t1 - t0).count();
        const double e = std::chrono::duration<double, std::micro>(t2 - t1).count();
        bareTimes.push_back(b);
        engineTimes.push_back(e);
        ratios.push_back(e / b);
        state.SetIterationTime((e + b) * 1e-6);
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["box2d_us"] = median(bareTimes);
    state.counters["engine_us"] = median(engineTimes);
    state.counters["ratio"] = median(ratios);
}

// A 64 x 64 maze of wall tiles: a border, every fourth row and column walled with gaps, and some
// loose blocks; probes of length 1 start anywhere and point any way, as the actors' probes do.
void BM_Linecast(benchmark::State& state) {
    Engine::Current().Reset();
    constexpr int kSize = 64;
    const int wallLayer = Layers::NameToLayer("Walls");
    auto* root = GameObject::Create("Level");
    Lcg rng{7};
    int wallCount = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool border = x == 0 || y == 0 || x == kSize - 1 || y == kSize - 1;
            const bool lattice = (x % 4 == 0 || y % 4 == 0) && rng.Below(3) != 0;
            const bool loose = rng.Below(10) == 0;
            if (!border && !lattice && !loose) continue;
            auto* w = GameObject::Create("Wall", root);
            w->layer(wallLayer);
            w->transform().localPosition({float(x), float(y), 0});
            w->AddComponent<BoxCollider2D>();
            ++wallCount;
        }
    Engine::Current().physics().FixedStep(kDt); // take the walls into the world

    constexpr int kLines = 4096;
    std::vector<Vector2> starts(kLines), ends(kLines);
    for (int i = 0; i < kLines; ++i) {
        starts[size_t(i)] = {1 + rng.Unit() * (kSize - 2), 1 + rng.Unit() * (kSize - 2)};
        const float a = rng.Unit() * 6.2831853f;
        ends[size_t(i)] = starts[size_t(i)] + Vector2{std::cos(a), std::sin(a)};
    }
    const unsigned mask = 1u << wallLayer;
    constexpr int kCastsPerIteration = 1000000;
    RaycastHit2D hit[1];
    std::uint64_t allocations = 0;
    long long hits = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        for (int i = 0; i < kCastsPerIteration; ++i) {
            const int k = i & (kLines - 1);
            hits += Physics2D::Linecast(starts[size_t(k)], ends[size_t(k)], mask, hit, 1);
        }
        allocations += Allocations() - before;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kCastsPerIteration);
    state.counters["walls"] = wallCount;
    const b2BroadPhase& bp = Engine::Current().physics().world().GetContactManager().m_broadPhase;
    state.counters["tree_height"] = bp.GetTreeHeight();
    state.counters["tree_quality"] = bp.GetTreeQuality();
    state.counters["hit_ratio"] = double(hits) / double(state.iterations() * kCastsPerIteration);
    if (kCountingAllocations) {
        state.counters["allocations"] = double(allocations);
        if (allocations != 0) state.SkipWithError("line casts allocated memory");
    }
    Engine::Current().Reset();
}

} // namespace

BENCHMARK(BM_Box2DStep)->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(12);
BENCHMARK(BM_Box2DStepBodyEach)->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(12);
BENCHMARK(BM_EngineStep)->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(12);
BENCHMARK(BM_EngineOverBox2D)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(3);
BENCHMARK(BM_Linecast)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

// The step benchmarks are compared with each other: their repetitions are interleaved by default,
// so that both see the same machine (a later --benchmark_enable_random_interleaving=false wins).
int main(int argc, char** argv) {
    engine::Engine world; // the benchmarks' engine
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
