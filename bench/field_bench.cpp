// Building the playing field of a generated level and clearing it again, at 32 x 32, 64 x 64 and
// 128 x 128 cells. The level has three layers: floors on every cell (tiles of a floor layer), walls with
// their colliders and shadows (the border and a maze of runs), and objects with behaviours
// (pickups, doors, traps, teleporters, generators) on about one free cell in six.
//   Build   reading the level file, building every layer, the wall shadows, and the first frame
//           (Start hooks and one physics step, where the physics world takes the new colliders)
//   Clear   ClearLevel and the end of that frame, where the objects are removed
//   Read    reading the level file alone, for comparison
//   BuildGrowth  the 64 x 64 and 128 x 128 builds in pairs, and the ratio of their medians
// Targets: build 64 x 64 <= 30 ms, clear <= 10 ms, build 128 x 128 <= 4.5 x build 64 x 64.
//   field_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchMain.h"
#include "app/GameScene/ManagersComponent.h"
#include "data/LevelReader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteSheet.h"
#include "rules/GameComponents.h"
#include "rules/SceneManagerComponent.h"

namespace fs = std::filesystem;
using Scenes::GameScene::SceneManagerComponent;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A sheet of the sample picture under another name, with every cell number the level uses.
std::string Atlas(int first, int last) {
    std::ostringstream a;
    a << "<atlas image=\"sheet.png\" ppu=\"16\">\n";
    for (int n = first; n <= last; ++n)
        a << "  <sprite name=\"Cell" << n << "\" x=\"" << (n % 15) * 16 << "\" y=\"0\" w=\"16\" h=\"16\"/>\n";
    a << "</atlas>\n";
    return a.str();
}

const char* kProject = R"(<project>
  <tilesets>
    <tileset><id>1</id><name>walls</name><source>bench/walls</source><cells>
      <cell><id>1</id><name>Wall1</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>2</id><name>Wall2</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>3</id><name>Wall3</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>4</id><name>Wall4</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>5</id><name>Wall5</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>6</id><name>Wall6</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>7</id><name>Wall7</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>8</id><name>Wall8</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>9</id><name>Wall9</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>10</id><name>Wall10</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>11</id><name>Wall11</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>12</id><name>Wall12</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>13</id><name>Wall13</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>14</id><name>Wall14</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>15</id><name>Wall15</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>16</id><name>Wall16</name><tilesetid>1</tilesetid><celltypeid>2</celltypeid></cell>
      <cell><id>20</id><name>Floor20</name><tilesetid>1</tilesetid><celltypeid>1</celltypeid></cell>
    </cells></tileset>
    <tileset><id>3</id><name>items</name><source>bench/items</source><cells>
      <cell><id>5</id><name>Chest5</name><tilesetid>3</tilesetid><celltypeid>5</celltypeid></cell>
      <cell><id>6</id><name>Key6</name><tilesetid>3</tilesetid><celltypeid>8</celltypeid></cell>
      <cell><id>7</id><name>Cider7</name><tilesetid>3</tilesetid><celltypeid>7</celltypeid></cell>
      <cell><id>8</id><name>Food8</name><tilesetid>3</tilesetid><celltypeid>6</celltypeid></cell>
      <cell><id>11</id><name>Poison11</name><tilesetid>3</tilesetid><celltypeid>17</celltypeid></cell>
      <cell><id>12</id><name>Trap12</name><tilesetid>3</tilesetid><celltypeid>16</celltypeid></cell>
      <cell><id>13</id><name>Teleporter13</name><tilesetid>3</tilesetid><celltypeid>11</celltypeid></cell>
      <cell><id>14</id><name>Door14</name><tilesetid>3</tilesetid><celltypeid>4</celltypeid></cell>
      <cell><id>19</id><name>Potion19</name><tilesetid>3</tilesetid><celltypeid>9</celltypeid></cell>
      <cell><id>28</id><name>Generator28</name><tilesetid>3</tilesetid><celltypeid>13</celltypeid></cell>
    </cells></tileset>
  </tilesets>
  <levels><Count>3</Count></levels>
</project>)";

// Walls: the border, and runs every fourth row and column broken by gaps.
bool IsWall(int n, int r, int c) {
    if (r == 0 || c == 0 || r == n - 1 || c == n - 1) return true;
    if (r % 4 == 0 && (c % 7) != 3) return true;
    if (c % 6 == 0 && (r % 5) != 2) return true;
    return false;
}

std::string Level(int n) {
    static const int arms[16] = {15, 11, 7, 3, 12, 5, 1, 13, 8, 4, 6, 9, 2, 14, 10, 16}; // by N=1 E=2 S=4 W=8
    static const int items[] = {5, 6, 7, 8, 11, 12, 13, 14, 19, 28};
    std::ostringstream x;
    x << "<level><id>1</id><name>Bench</name><mapwidth>" << n << "</mapwidth><mapheight>" << n
      << "</mapheight><cellwidth>32</cellwidth><cellheight>32</cellheight><layers>\n";
    x << "<layer><id>5</id><rows>\n";
    for (int r = 0; r < n; ++r) {
        x << "<row>";
        for (int c = 0; c < n; ++c)
            x << (c ? "," : "") << "1|20";
        x << "</row>\n";
    }
    x << "</rows></layer>\n<layer><id>1</id><rows>\n";
    for (int r = 0; r < n; ++r) {
        x << "<row>";
        for (int c = 0; c < n; ++c) {
            if (c) x << ",";
            if (!IsWall(n, r, c)) continue;
            int k = (r > 0 && IsWall(n, r - 1, c) ? 1 : 0) | (c < n - 1 && IsWall(n, r, c + 1) ? 2 : 0) |
                    (r < n - 1 && IsWall(n, r + 1, c) ? 4 : 0) | (c > 0 && IsWall(n, r, c - 1) ? 8 : 0);
            x << "1|" << arms[k];
        }
        x << "</row>\n";
    }
    x << "</rows></layer>\n<layer><id>6</id><rows>\n";
    int placed = 0;
    for (int r = 0; r < n; ++r) {
        x << "<row>";
        for (int c = 0; c < n; ++c) {
            if (c) x << ",";
            if (IsWall(n, r, c) || (r * 7 + c * 13) % 6 != 0) continue;
            x << "3|" << items[placed++ % std::size(items)];
        }
        x << "</row>\n";
    }
    x << "</rows></layer>\n</layers></level>\n";
    return x.str();
}

// An asset root with the build's templates, the sample picture as every sheet, a project, the
// definitions and the three levels; removed when the program ends.
struct TemporaryRoot {
    fs::path dir;
    ~TemporaryRoot() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const fs::path& Root() {
    static const TemporaryRoot root{[] {
        fs::path dir = fs::temp_directory_path() / ("murkhold-field-bench-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path assets = MURKHOLD_BENCH_ASSETS;
        fs::copy(assets / "Prefabs", dir / "Prefabs", fs::copy_options::recursive);
        for (const char* sheet : {"bench/walls", "bench/items", "items", "shadows"}) {
            fs::create_directories((dir / "Sprite Sheets" / sheet).parent_path());
            fs::copy_file(assets / "Sprite Sheets" / "sample.png",
                          (dir / "Sprite Sheets" / sheet).parent_path() / "sheet.png",
                          fs::copy_options::overwrite_existing);
            Write(dir / "Sprite Sheets" / (std::string(sheet) + ".atlas"), Atlas(0, 70));
        }
        Write(dir / "murkholdArcade.xml", kProject);
        Write(dir / "Nodes/Doors.xml",
              "<doors><door><tilenumber>14</tilenumber><doortypeid>1</doortypeid>"
              "<colliders><collider><size><x>1</x><y>1</y></size></collider></colliders>"
              "</door></doors>");
        Write(dir / "Nodes/Sounds.xml", "<sounds><sound><celltype>4</celltype><clip>door</clip></sound>"
                                        "<sound><celltype>8</celltype><clip>key</clip></sound></sounds>");
        Write(dir / "Nodes/Generators.xml",
              "<generators><generator><generatortypeid>3</generatortypeid><tilenumber>28</"
              "tilenumber><alternativetilenumber>0</alternativetilenumber>"
              "<level>2</level><health>20</health><max>4</max><thinkingrate>1</thinkingrate>"
              "<travelingrate>1</travelingrate><regenerationrate>3</regenerationrate></generator></"
              "generators>");
        Write(dir / "Nodes/BreakableWalls.xml", "<walls/>");
        Write(dir / "Nodes/Monsters.xml", "<monsters/>");
        Write(dir / "Nodes/Heros.xml", "<heros/>");
        for (int i = 0; i < 3; ++i) {
            Write(dir / "Levels/Arcade" / ("level" + std::to_string(i + 1) + ".xml"), Level(32 << i));
            Write(dir / "Traps/Arcade" / ("level" + std::to_string(i + 1) + ".xml"), "<traps/>");
        }
        return dir;
    }()};
    return root.dir;
}

// The first frame of a level: its Start hooks and one physics step, which takes the new colliders
// into the world.
constexpr float kFirstFrame = 0.02f;

// The game scene's wiring and controller, the Arcade set loaded.
SceneManagerComponent* Scene() {
    engine::Engine::Current().Reset();
    engine::Debug::SetQuiet(true);
    engine::Resources::SetRoot(Root());
    engine::RegisterEngineComponents();
    murkhold::GameComponents::Register();
    auto* managers =
        engine::GameObject::Create("Managers")->AddComponent<Scenes::GameScene::ManagersComponent>();
    auto* controller = engine::GameObject::Create("Scene Manager")->AddComponent<SceneManagerComponent>();
    managers->SceneManager = engine::Ref<SceneManagerComponent>(controller);
    controller->Game().MapType = murkhold::MapTypes::Arcade;
    controller->LoadProject();
    // Templates and sheets are loaded once per game; the builds below measure the building.
    controller->LoadLevel("level1");
    engine::Engine::Current().Frame(kFirstFrame);
    controller->Builder().ClearLevel();
    engine::Engine::Current().Frame(0);
    return controller;
}

std::string LevelName(const benchmark::State& state) { return "level" + std::to_string(state.range(0)); }

void BM_Build(benchmark::State& state) {
    SceneManagerComponent* controller = Scene();
    const std::string level = LevelName(state);
    std::size_t objects = 0;
    for (auto _ : state) {
        controller->LoadLevel(level);
        engine::Engine::Current().Frame(kFirstFrame);
        state.PauseTiming();
        objects = engine::Engine::Current().ObjectCount();
        controller->Builder().ClearLevel();
        engine::Engine::Current().Frame(0);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_Clear(benchmark::State& state) {
    SceneManagerComponent* controller = Scene();
    const std::string level = LevelName(state);
    for (auto _ : state) {
        state.PauseTiming();
        controller->LoadLevel(level);
        engine::Engine::Current().Frame(kFirstFrame);
        state.ResumeTiming();
        controller->Builder().ClearLevel();
        engine::Engine::Current().Frame(0);
    }
}

// The growth with the map's area, measured in pairs: each iteration builds the 64 x 64 level and
// then the 128 x 128 one (clearing each after its first frame, untimed), so that a busy machine
// weighs on both sides alike. Reports the medians of both builds and their ratio.
void BM_BuildGrowth(benchmark::State& state) {
    SceneManagerComponent* controller = Scene();
    std::vector<double> small, large;
    auto timedBuild = [controller](const char* level) {
        const auto start = std::chrono::steady_clock::now();
        controller->LoadLevel(level);
        engine::Engine::Current().Frame(kFirstFrame);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        controller->Builder().ClearLevel();
        engine::Engine::Current().Frame(0);
        return ms;
    };
    for (auto _ : state) {
        const double a = timedBuild("level2");
        const double b = timedBuild("level3");
        small.push_back(a);
        large.push_back(b);
        state.SetIterationTime((a + b) / 1000);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["build64_ms"] = median(small);
    state.counters["build128_ms"] = median(large);
    state.counters["ratio"] = median(small) > 0 ? median(large) / median(small) : 0;
}

void BM_Read(benchmark::State& state) {
    SceneManagerComponent* controller = Scene();
    const std::string level = LevelName(state);
    for (auto _ : state)
        murkhold::LevelReader::LoadLevel(*controller->Game().Definitions, murkhold::MapTypes::Arcade, level);
}

} // namespace

// The argument is the level number: 1 is 32 x 32, 2 is 64 x 64, 3 is 128 x 128 cells.
BENCHMARK(BM_Build)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Clear)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BuildGrowth)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

MURKHOLD_BENCHMARK_MAIN()
