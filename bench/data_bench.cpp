// Reading game data: a generated 64 x 64 level with three layers and its trap file, and a whole
// project with its six definition files. The "allocs" counter is the number of heap allocations
// per iteration; reading a level should allocate per layer, not per cell.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>

#include "BenchMain.h"
#include "data/LevelReader.h"
#include "data/ProjectReader.h"
#include "engine/core/Resources.h"

// The replaced operator new and delete below pair malloc with free; GCC cannot see that once they
// are inlined.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Counts calls for the whole process, from any thread, and is never reset, so a reader takes the
// difference of two loads. Relaxed order is enough because nothing else is published through this
// number.
std::atomic<long> gAllocations{0};
} // namespace

// Replaces the global operator for the whole program, so allocations inside the standard library
// and the reader's code are counted too. The default array form forwards here; over-aligned
// requests use another overload and are not counted.
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Both delete forms must hand the block to free, since it came from malloc. A null pointer is
// fine, as free ignores it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
namespace fs = std::filesystem;
using namespace murkhold;

// Cells per side of the generated level. LevelText and TrapText repeat the 64 as literals, so a
// new size has to be changed there as well.
constexpr int kSize = 64;

// Binary mode keeps each "\n" as one byte on every platform. The temporary stream closes at the
// end of its statement, so the text has been handed over before the function returns.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Makes one layer as rows of "tileset|cell" fields, with the cell number drawn from lowCell to
// highCell, both included. The 252 border cells are always filled; each of the 3844 inner ones is
// filled with a chance of fillPercent in 100, so 35 gives about 1345 of them.
std::string Layer(int id, std::mt19937& rng, int fillPercent, int tileset, int lowCell, int highCell) {
    std::uniform_int_distribution<int> percent(0, 99), cell(lowCell, highCell);
    std::string s = "    <layer>\n      <id>" + std::to_string(id) + "</id>\n      <rows>\n";
    for (int r = 0; r < kSize; ++r) {
        s += "        <row>";
        for (int c = 0; c < kSize; ++c) {
            // The comma is written for empty cells too, so each row keeps 64 fields and a cell's
            // column can be told from its position.
            if (c) s += ',';
            bool edge = r == 0 || c == 0 || r == kSize - 1 || c == kSize - 1;
            // A border cell skips the percent draw, so changing the edge test shifts the random
            // sequence for all cells after it.
            if (edge || percent(rng) < fillPercent)
                s += std::to_string(tileset) + "|" + std::to_string(cell(rng));
        }
        s += "</row>\n";
    }
    return s + "      </rows>\n    </layer>\n";
}

// The fixed seed gives the same text on every run with the same standard library, which keeps
// timings comparable. The three layers draw from one generator in turn, so reordering or resizing
// one changes those that follow.
std::string LevelText() {
    std::mt19937 rng(7);
    std::string s =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<level>\n  <id>1</id>\n  <name>Bench hall</name>\n"
        "  <mapwidth>64</mapwidth>\n  <mapheight>64</mapheight>\n  <cellwidth>32</cellwidth>\n"
        "  <cellheight>32</cellheight>\n  <designer>bench</designer>\n  <layers>\n";
    s += Layer(5, rng, 100, 1, 20, 23); // floors everywhere
    s += Layer(1, rng, 35, 1, 1, 17);   // walls
    s += Layer(6, rng, 8, 3, 1, 45);    // items and actors
    return s + "  </layers>\n</level>\n";
}

std::string TrapText() {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<traps>\n";
    for (int t = 0; t < 24; ++t) {
        // The spacing keeps all numbers inside the 4096 cells of the map: the last trap has base
        // 65 + 23 * 160 = 3745, and its highest number is 3745 + 192 + 20 = 3957.
        int base = 65 + t * 160;
        s += "  <trap>\n    <cellnumbers>" + std::to_string(base) + ", " + std::to_string(base + 1) +
             "</cellnumbers>\n    <tasks>\n";
        for (int k = 0; k < 3; ++k) {
            // Each task lies 64 numbers past the one before. For the first trap, base 65, the
            // first task reads "129-141, 149" and the third "257-269, 277".
            int from = base + 64 * (k + 1);
            s += "      <task><tasktype>" + std::to_string(k == 0 ? 1 : 2) + "</tasktype><cellnumbers>" +
                 std::to_string(from) + "-" + std::to_string(from + 12) + ", " + std::to_string(from + 20) +
                 "</cellnumbers><layerindex>1</layerindex><tilesetid>2</tilesetid><celltype>3</celltype>"
                 "<tilenumber>53</tilenumber></task>\n";
        }
        s += "    </tasks>\n  </trap>\n";
    }
    return s + "</traps>\n";
}

// The ids cover what LevelText uses: layers 1, 5 and 6, tilesets 1 and 3, and cells up to 45.
std::string ProjectText() {
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<project>\n  <layers>\n";
    for (int i = 1; i <= 6; ++i)
        s += "    <layer><id>" + std::to_string(i) + "</id><sortorder>" + std::to_string(i) +
             "</sortorder></layer>\n";
    s += "  </layers>\n  <lists><celltypes>\n";
    for (int i = 0; i <= 17; ++i)
        s += "    <celltype><id>" + std::to_string(i) + "</id><name>Type " + std::to_string(i) +
             "</name></celltype>\n";
    s += "  </celltypes></lists>\n  <tilesets>\n";
    for (int t = 1; t <= 4; ++t) {
        s += "    <tileset><id>" + std::to_string(t) + "</id><name>Set " + std::to_string(t) +
             "</name><source>bench/set" + std::to_string(t) + "</source><cells>\n";
        // c % 18 stays within the 18 cell types written above, 0 to 17: cell 17 gets type 17, cell
        // 18 gets type 0 and cell 64 gets type 10.
        for (int c = 1; c <= 64; ++c)
            s += "      <cell><id>" + std::to_string(c) + "</id><name>Cell" + std::to_string(c) +
                 "</name><tilesetid>" + std::to_string(t) + "</tilesetid><celltypeid>" +
                 std::to_string(c % 18) + "</celltypeid></cell>\n";
        s += "    </cells></tileset>\n";
    }
    return s + "  </tilesets>\n  <levels><Count>20</Count></levels>\n</project>\n";
}

// A fragment without an XML declaration, because WriteNodes embeds it in each of the 18 monsters
// and 4 heroes. That makes 176 projectile entries to parse per project.
std::string Projectiles() {
    std::string s =
        "<projectiles><projectileclip>shot</projectileclip><regenerationrate>1.5</regenerationrate>"
        "<speed>6.5</speed><damage>4</damage>";
    for (int d = 1; d <= 8; ++d)
        s += "<projectile><direction>" + std::to_string(d) + "</direction><cellnumber>" +
             std::to_string(300 + d) +
             "</cellnumber><offset><x>0.1</x><y>-0.2</y></offset><size><x>0.5</x><y>0.25</y></size>"
             "<startoffset><x>0</x><y>0.5</y></startoffset></projectile>";
    return s + "</projectiles>";
}

void WriteNodes(const fs::path& root) {
    std::string m = "<monsters>\n";
    // Six kinds at three levels make the 18 monsters that BM_LoadProjectWithSixDefinitionFiles
    // checks for.
    for (int kind = 1; kind <= 6; ++kind)
        for (int level = 1; level <= 3; ++level)
            m += "<monster><monsterid>" + std::to_string(kind) + "</monsterid><name>Monster</name><level>" +
                 std::to_string(level) + "</level><alpha>0.9</alpha><cellid>" + std::to_string(40 + kind) +
                 "</cellid><cellnumber>0</cellnumber><health>" + std::to_string(10 * level) +
                 "</health><speed>1.5</speed><melee>2.5</melee><meleedelay>0.5</meleedelay><meleeclip>hit</"
                 "meleeclip>"
                 "<points>10</points>" +
                 Projectiles() +
                 "<thinkingrate>0.5</thinkingrate><travelingrate>0.25</travelingrate></monster>\n";
    Write(root / "Nodes/Monsters.xml", m + "</monsters>\n");
    std::string g = "<generators>\n";
    // Dividing gives the type and the remainder the level, so each of five types gets levels 1 to
    // 3. For example i = 7 is type 3, level 2, tile 29.
    for (int i = 0; i < 15; ++i)
        g += "<generator><generatortypeid>" + std::to_string(1 + i / 3) + "</generatortypeid><tilenumber>" +
             std::to_string(22 + i) + "</tilenumber><alternativetilenumber>0</alternativetilenumber><level>" +
             std::to_string(1 + i % 3) +
             "</level><health>30</health><max>5</max><thinkingrate>0.5</thinkingrate>"
             "<travelingrate>0.25</travelingrate><regenerationrate>3</regenerationrate></generator>\n";
    Write(root / "Nodes/Generators.xml", g + "</generators>\n");
    std::string d = "<doors>\n";
    for (int i = 0; i < 3; ++i)
        d += "<door><tilenumber>" + std::to_string(14 + i) + "</tilenumber><doortypeid>" +
             std::to_string(1 + i) +
             "</doortypeid><colliders><collider><offset><x>0</x><y>0.5</y></offset><size><x>1</x><y>0.2</y></"
             "size>"
             "</collider><collider><offset><x>0</x><y>-0.5</y></offset><size><x>1</x><y>0.2</y></size></"
             "collider>"
             "</colliders></door>\n";
    Write(root / "Nodes/Doors.xml", d + "</doors>\n");
    std::string h = "<heros>\n";
    for (int i = 1; i <= 4; ++i)
        h += "<hero><id>" + std::to_string(i) +
             "</id><name>Hero</name><health>700</health><speed>3</speed>"
             "<melee>4</melee><magic>2</magic><armour>1.5</armour><projectileclip>shot</projectileclip>" +
             Projectiles() + "</hero>\n";
    Write(root / "Nodes/Heros.xml", h + "</heros>\n");
    std::string so = "<sounds>\n";
    for (int c : {4, 5, 6, 8, 9})
        so += "<sound><celltype>" + std::to_string(c) + "</celltype><clip>clip</clip></sound>\n";
    Write(root / "Nodes/Sounds.xml", so + "</sounds>\n");
    std::string w = "<walls>\n";
    for (int t : {11, 12, 53, 54, 55, 56, 63})
        w += "<wall><tilenumber>" + std::to_string(t) + "</tilenumber><health>2.5</health></wall>\n";
    Write(root / "Nodes/BreakableWalls.xml", w + "</walls>\n");
}

class BenchAssets {
public:
    BenchAssets() {
        std::random_device rd;
        // The random suffix keeps runs at the same time from sharing a folder.
        mRoot = fs::temp_directory_path() / ("murkhold-bench-" + std::to_string(rd()));
        Write(mRoot / "Levels/Arcade/level1.xml", LevelText());
        Write(mRoot / "Traps/Arcade/level1.xml", TrapText());
        Write(mRoot / "murkholdArcade.xml", ProjectText());
        WriteNodes(mRoot);
        engine::Resources::SetRoot(mRoot);
    }
    ~BenchAssets() {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        fs::remove_all(mRoot, ec);
    }

private:
    fs::path mRoot;
};

BenchAssets& Assets() {
    // Built on the first call and destroyed at program exit, so both benchmarks share one set of
    // files, however often the library calls them. They call this before their loops to keep the
    // writing out of the measurement.
    static BenchAssets assets;
    return assets;
}

// Stands in for the level builder: touches every cell as the builder would.
class CountingHooks : public LevelBuildHooks {
public:
    long cells = 0;
    void DefineCell(LevelItem&, LevelItem::LayerItem&, std::int32_t, std::int32_t, CellItem& cell) override {
        // The comparison adds 1 for a positive cellid and 0 otherwise; the sum runs on over all
        // iterations.
        cells += cell.cellid > 0;
    }
};

void BM_ReadLevel64x64ThreeLayersAndTraps(benchmark::State& state) {
    Assets();
    Project project;
    CountingHooks hooks;
    long allocations = 0;
    for (auto _ : state) {
        // Both loads sit tightly around the read, so allocations made by the setup or the
        // benchmark library between iterations are left out.
        long before = gAllocations.load(std::memory_order_relaxed);
        LevelReader::LoadLevel(project, MapTypes::Arcade, "level1", &hooks);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(project.Level.get());
    }
    // Checked after the loop, so it costs no measured time. The numbers follow the three Layer
    // calls in LevelText and the 24 traps in TrapText and must change with them.
    if (!project.Level || project.Level->Layers.size() != 3 || project.Level->Traps.size() != 24)
        state.SkipWithError("level not read as generated");
    // kAvgIterations divides the total by the iteration count when the result is reported.
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Takes the first layer's count times three, which relies on all layers having the same size.
    // SkipWithError does not leave the function, so the null test is needed here again.
    state.counters["cells"] =
        static_cast<double>(project.Level ? project.Level->Layers[0].cells.CellCount() * 3 : 0);
}
BENCHMARK(BM_ReadLevel64x64ThreeLayersAndTraps)->Unit(benchmark::kMicrosecond);

void BM_LoadProjectWithSixDefinitionFiles(benchmark::State& state) {
    Assets();
    std::unique_ptr<Project> project;
    for (auto _ : state) {
        ProjectReader::LoadProject(MapTypes::Arcade, project);
        benchmark::DoNotOptimize(project.get());
    }
    // Four tilesets come from ProjectText and 18 monsters from WriteNodes. The pointers are tested
    // first, so a failed load is reported instead of dereferenced.
    if (!project || project->tilesets.size() != 4 || !project->MonsterNodes ||
        project->MonsterNodes->size() != 18)
        state.SkipWithError("project not read as generated");
}
BENCHMARK(BM_LoadProjectWithSixDefinitionFiles)->Unit(benchmark::kMicrosecond);

} // namespace

MURKHOLD_BENCHMARK_MAIN()
