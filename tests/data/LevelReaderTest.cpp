/*
 * Checks the path of a level from XML text to a filled Project: row texts become grid cells, each
 * layer goes to the builder hooks as soon as it is read, then the trap file is read and the
 * shadows come last. RecordingHooks writes down the hook calls, so a test can compare their order
 * and see how far a failed load got. Small helpers build level text, and DataFiles serves it from
 * a temporary asset root. Errors are checked by resource name and element path, whose indexes
 * count from one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataFiles.h"
#include "data/DataFormatError.h"
#include "data/LevelReader.h"
#include "engine/core/Debug.h"

using namespace murkhold;

namespace {

using Cell = std::optional<std::pair<int, int>>; // (tileset id, cell id); nullopt: no cell

// Records what the reader hands to the builder, in order.
class RecordingHooks : public LevelBuildHooks {
public:
    // One line per hook call, in call order. The tests compare these texts literally, so a change
    // of wording here must be matched in the expected lists and in the prefix search for \"layer
    // \".
    std::vector<std::string> calls;
    // The layer is noted before the base version runs, so anything the base triggers is listed
    // after it. Keeping the base call leaves the default handling in place while this class
    // listens in.
    void DefineEntities(LevelItem& level, LevelItem::LayerItem& layer) override {
        calls.push_back("layer " + std::to_string(layer.id) + " at " + std::to_string(layer.index()));
        LevelBuildHooks::DefineEntities(level, layer);
    }
    void DefineCell(LevelItem&, LevelItem::LayerItem&, std::int32_t row, std::int32_t column,
                    CellItem&) override {
        calls.push_back("cell " + std::to_string(row) + "," + std::to_string(column));
    }
    // The trap count is part of the text because it shows when traps arrive: it is still 0 here
    // and has its final value by the time AddShadows is called.
    void LayersRead(LevelItem& level) override {
        calls.push_back("read, traps " + std::to_string(level.Traps.size()));
    }
    void AddShadows(LevelItem& level) override {
        calls.push_back("shadows, traps " + std::to_string(level.Traps.size()));
    }
};

// Turns a cell into a plain value that EXPECT_EQ can compare. A null pointer from the grid becomes
// nullopt, which differs from the pair 0, 0: the first means that no cell exists, the second that
// an empty cell does.
Cell At(const CellGrid& g, int r, int c) {
    const CellItem* cell = g.At(r, c);
    if (!cell) return std::nullopt;
    return std::make_pair(cell->tilesetid, cell->cellid);
}

// The layers text is inserted as it is, so callers can pass broken or missing layers. Width and
// height are signed, which lets a test write 0 or -1 into the file.
std::string Level(int width, int height, const std::string& layers) {
    return "<level><id>1</id><name>n</name><mapwidth>" + std::to_string(width) + "</mapwidth><mapheight>" +
           std::to_string(height) +
           "</mapheight><cellwidth>32</cellwidth><cellheight>32</cellheight><layers>" + layers +
           "</layers></level>";
}
// Row texts are not escaped, so they must not hold XML markup characters.
std::string Layer(int id, const std::vector<std::string>& rows) {
    std::string s = "<layer><id>" + std::to_string(id) + "</id><rows>";
    for (const auto& r : rows)
        s += "<row>" + r + "</row>";
    return s + "</rows></layer>";
}

} // namespace

// Pins down the row format: fields are split at commas, and each is either empty or a tileset id
// and a cell id joined by a bar.
TEST(LevelReader, RowTexts) {
    const std::pair<int, int> empty{0, 0};
    struct Case {
        const char* text;
        bool ok;
        std::vector<Cell> columns; // columns 0 to 3
    };
    // In \",5|12,,1|3\" the four fields are empty, 5|12, empty and 1|3, which fill columns 0 to 3.
    // An empty text is still one empty field, so it creates column 0 and leaves the others without
    // a cell. By the same count \",,,\" fills four columns, and \",,,,\" fails with five. Spaces,
    // tabs and line breaks around a number are accepted, as are a sign and a third part after a
    // second bar, which is ignored.
    const Case cases[] = {
        {",5|12,,1|3", true, {empty, std::pair{5, 12}, empty, std::pair{1, 3}}},
        {"5|12", true, {std::pair{5, 12}, std::nullopt, std::nullopt, std::nullopt}},
        {" 2 | 7 ", true, {std::pair{2, 7}, std::nullopt, std::nullopt, std::nullopt}},
        {"", true, {empty, std::nullopt, std::nullopt, std::nullopt}},
        {",,,", true, {empty, empty, empty, empty}},
        {"1|2|junk,-3|+4", true, {std::pair{1, 2}, std::pair{-3, 4}, std::nullopt, std::nullopt}},
        {"\t1\n|\r2", true, {std::pair{1, 2}, std::nullopt, std::nullopt, std::nullopt}},
        {"1|2,3|4,5|6,7|8,9|1", false, {}}, // five cells for four columns
        {",,,,", false, {}},
        {" ", false, {}}, // white space only is not an empty cell
        {"1|2, ,3|4", false, {}},
        {"12", false, {}},
        {"|3", false, {}},
        {"3|", false, {}},
        {"a|1", false, {}},
        {"1|2 3", false, {}},
        {"1|2.0", false, {}},
        {"1|99999999999", false, {}},
    };
    for (const auto& c : cases) {
        // A new grid for each case, so that no cell left by an earlier row can pass for a result
        // of this one.
        CellGrid grid(1, 4);
        std::string problem;
        ASSERT_EQ(LevelReader::ReadRow(c.text, grid, problem), c.ok) << "[" << c.text << "] " << problem;
        if (!c.ok) {
            // A refused row must also say why, since the caller gets only false and this text.
            EXPECT_FALSE(problem.empty());
            continue;
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(At(grid, 0, k), c.columns[static_cast<size_t>(k)]) << c.text << " @" << k;
    }
}

TEST(LevelReader, LoadsLayersHandsEachToTheBuilderThenReadsTraps) {
    DataFixtureRoot root;
    Project project;
    RecordingHooks hooks;
    engine::LogCapture log;
    ASSERT_TRUE(LevelReader::LoadLevel(project, MapTypes::Arcade, "level1", &hooks));
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_TRUE(project.Level);
    const LevelItem& level = *project.Level;
    EXPECT_EQ(level.id, 1);
    EXPECT_EQ(level.name, "The first hall");
    EXPECT_EQ(level.mapwidth, 4);
    EXPECT_EQ(level.mapheight, 3);
    EXPECT_EQ(level.tilewidth, 32);
    EXPECT_EQ(level.tileheight, 32);

    // The layer without rows (id 9) is dropped: the next layer takes index 1.
    ASSERT_EQ(level.Layers.size(), 2u);
    // Index and id are separate: the index is the position among the layers that were kept, so
    // layer 4 sits at index 1. Code that goes from a layer id to the Layers vector has to pass
    // through this index.
    EXPECT_EQ(level.FindLayer(4)->index(), 1);
    EXPECT_FALSE(level.FindLayer(9));
    const CellGrid& walls = level.Layers[0].cells;
    EXPECT_EQ(walls.Rows(), 3);
    EXPECT_EQ(walls.Columns(), 4);
    EXPECT_EQ(At(walls, 0, 1), std::pair(5, 12));
    EXPECT_EQ(At(walls, 1, 0), std::pair(5, 12));
    EXPECT_EQ(At(walls, 1, 1), std::nullopt); // short row
    EXPECT_EQ(At(walls, 2, 0), std::nullopt); // missing row
    // Positions outside the grid, here row -1 and column 4 of 4, give no cell, just like a gap
    // inside it.
    EXPECT_EQ(At(walls, -1, 0), std::nullopt);
    EXPECT_EQ(At(walls, 0, 4), std::nullopt);
    EXPECT_EQ(At(level.Layers[1].cells, 0, 1), std::pair(1, 2));

    // Cells are reported row by row, and gaps are skipped: the first layer has four cells in row
    // 0, one in row 1 and none in row 2. All cells of a layer come before the next layer starts.
    // The trap count rises from 0 to 2 between the last two entries, so traps are read after the
    // layers and before the shadows.
    const std::vector<std::string> expected = {"layer 1 at 0", "cell 0,0",      "cell 0,1",        "cell 0,2",
                                               "cell 0,3",     "cell 1,0",      "layer 4 at 1",    "cell 0,0",
                                               "cell 0,1",     "read, traps 0", "shadows, traps 2"};
    EXPECT_EQ(hooks.calls, expected);

    ASSERT_EQ(level.Traps.size(), 2u);
    const TrapNodeItem& trap = level.Traps[0];
    EXPECT_EQ(trap.CellNumbers, (std::vector<std::int32_t>{5, 6}));
    ASSERT_EQ(trap.Tasks.size(), 2u);
    const TaskNodeItem& update = trap.Tasks[0];
    EXPECT_EQ(update.TaskType, TaskTypes::Update);
    // Task cell numbers are held as a flat list, with every number of a range written out, so
    // users of a task need not know about ranges.
    EXPECT_EQ(update.CellNumbers, (std::vector<std::int32_t>{3, 10, 11, 12, 20}));
    EXPECT_EQ(update.LayerIndex, 1);
    EXPECT_EQ(update.TilesetID, 2);
    EXPECT_EQ(update.CellType, CellTypes::IsBreakableWall);
    EXPECT_EQ(update.TileNumber, 53);
    EXPECT_EQ(update.AlternativeTilenumber, 7);
    EXPECT_EQ(update.CellNumber, 0);
    const TaskNodeItem& del = trap.Tasks[1];
    EXPECT_EQ(del.TaskType, TaskTypes::Delete);
    EXPECT_TRUE(del.CellNumbers.empty()); // 9-7 is an empty range
    EXPECT_EQ(del.LayerIndex, 0);
    EXPECT_EQ(del.TileNumber, 0);
    EXPECT_EQ(del.AlternativeTilenumber, -1);

    // Comparing addresses shows that the result points into level.Traps itself, so it must not be
    // kept across a change to that vector.
    EXPECT_EQ(level.FindTrapNode(6), &level.Traps[0]); // two traps list 6: the first wins
    EXPECT_FALSE(level.FindTrapNode(7));
}

// The number is row * mapwidth + column + 1. With width 4, row 2 and column 1 give 2 * 4 + 1 + 1 =
// 10, and a 4 by 3 map has the numbers 1 to 12, so 0 and 13 are refused.
TEST(LevelReader, CellNumbersCountRowByRowFromOne) {
    LevelItem level;
    level.mapwidth = 4;
    level.mapheight = 3;
    // Started at -1 so that a result of 0 must have been written by the call.
    std::int32_t r = -1, c = -1;
    ASSERT_TRUE(level.CellPosition(1, r, c));
    EXPECT_EQ(std::pair(r, c), std::pair(0, 0));
    ASSERT_TRUE(level.CellPosition(4, r, c));
    EXPECT_EQ(std::pair(r, c), std::pair(0, 3));
    ASSERT_TRUE(level.CellPosition(5, r, c));
    EXPECT_EQ(std::pair(r, c), std::pair(1, 0));
    EXPECT_EQ(level.CellNumberOf(2, 1), 10);
    EXPECT_FALSE(level.CellPosition(0, r, c));
    EXPECT_FALSE(level.CellPosition(13, r, c));
}

TEST(LevelReader, MissingUnsafeAndNonTextLevels) {
    DataFiles files;
    // Lies one folder above the asset root set below. From Levels/Arcade, three steps up lead
    // exactly here, so the file exists and only the refusal of the name keeps it from being read.
    files.Write("secret", Level(1, 1, Layer(1, {"1|1"})));
    files.Write("assets/Levels/Arcade/level2", "png", ".png");
    // Has to come after the writes, because each Write points the root back at the temporary
    // folder itself.
    engine::Resources::SetRoot(files.Root() / "assets");
    for (const char* name : {"level7", "../../../secret", "/secret"}) {
        Project project;
        RecordingHooks hooks;
        engine::LogCapture log;
        try {
            LevelReader::LoadLevel(project, MapTypes::Arcade, name, &hooks);
            ADD_FAILURE() << name;
        } catch (const DataFormatError& e) {
            EXPECT_EQ(e.Resource(), std::string("Levels/Arcade/") + name);
            EXPECT_EQ(e.Location(), "level");
        }
        // Every name ends in the \"cannot find\" line. The two names that try to leave the root
        // get a warning as well, and it comes first, hence the insert at the front.
        std::vector<std::string> lines{std::string("cannot find file Levels/Arcade/") + name};
        if (std::string(name) != "level7")
            lines.insert(lines.begin(), std::string("warning: resource name \"Levels/Arcade/") + name +
                                            "\" refused: it could reach outside the asset root");
        EXPECT_EQ(log.Lines(), lines);
        EXPECT_FALSE(project.Level);
        EXPECT_TRUE(hooks.calls.empty());
    }
    Project project;
    // Only a .png exists under this name. That makes the load return false, while a name with no
    // resource at all throws.
    EXPECT_FALSE(LevelReader::LoadLevel(project, MapTypes::Arcade, "level2"));
    EXPECT_FALSE(project.Level);
}

TEST(LevelReader, ALevelWithoutTrapFileHasNoTraps) {
    DataFiles files;
    // The text \"1|1,\" holds two fields, a cell and an empty one, which fits the width of 2.
    files.Write("Levels/ZXSpectrum/level1", Level(2, 1, Layer(1, {"1|1,"})));
    Project project;
    engine::LogCapture log;
    ASSERT_TRUE(LevelReader::LoadLevel(project, MapTypes::ZXSpectrum, "level1"));
    EXPECT_TRUE(project.Level->Traps.empty());
    EXPECT_FALSE(project.Level->FindTrapNode(1));
    // The missing trap file is logged, yet the load still succeeds, unlike a missing level file.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"cannot find file Traps/ZXSpectrum/level1"});
}

TEST(LevelReader, MalformedLevelsStopAfterTheLayersReadSoFar) {
    const std::string good = Layer(1, {"1|1,1|2"});
    // The last field is the number of layers handed to the builder before the error stops the
    // load.
    struct Case {
        std::string text;
        const char* location;
        size_t layersBuilt;
    };
    // For 65536 by 65536 both sides are valid alone, but their product is 2^32 cells, so the error
    // names the level and not one side. A trailing comma counts as one more empty field:
    // \"1|1,1|1,\" has three for two columns. The last case repeats layer id 1; both copies are
    // built, so a repeated id does not end the load.
    const Case cases[] = {
        {"<levels/>", "level", 0},
        {"<level><id>1</id><name>n</name><mapwidth>2</mapwidth><mapheight>2</mapheight><cellwidth>1</"
         "cellwidth>"
         "</level>",
         "level/cellheight", 0},
        {Level(0, 2, ""), "level/mapwidth", 0},
        {Level(2, -1, ""), "level/mapheight", 0},
        {Level(65536, 65536, ""), "level", 0},
        {"<level><id>one</id></level>", "level/id", 0},
        {Level(2, 2, "<layer><rows><row>1|1</row></rows></layer>"), "level/layers/layer[1]/id", 0},
        {Level(2, 2, good + Layer(2, {"1|1", "1|1,1|1,1|1"})), "level/layers/layer[2]/rows/row[2]", 1},
        {Level(2, 2, good + Layer(2, {"1|1,1|1,"})), "level/layers/layer[2]/rows/row[1]",
         1}, // trailing comma
        {Level(2, 1, good + Layer(2, {"1|1", "1|1"})), "level/layers/layer[2]/rows/row[2]", 1}, // rows > H
        {Level(2, 2, good + Layer(3, {" "})), "level/layers/layer[2]/rows/row[1]", 1},
        {Level(2, 2, good + Layer(3, {"1|1,2"})), "level/layers/layer[2]/rows/row[1]", 1},
        {Level(2, 2, good + good + Layer(3, {"x|1"})), "level/layers/layer[3]/rows/row[1]", 2},
    };
    for (const auto& c : cases) {
        DataFiles files;
        files.Write("Levels/Arcade/level1", c.text);
        // A valid trap file is in place, so an empty trap list below means that the load stopped
        // before reading it, not that there was nothing to read.
        files.Write("Traps/Arcade/level1", "<traps><trap><cellnumbers>1</cellnumbers></trap></traps>");
        Project project;
        RecordingHooks hooks;
        try {
            LevelReader::LoadLevel(project, MapTypes::Arcade, "level1", &hooks);
            ADD_FAILURE() << "no error for " << c.location;
        } catch (const DataFormatError& e) {
            EXPECT_EQ(e.Resource(), "Levels/Arcade/level1");
            EXPECT_EQ(e.Location(), c.location) << e.what();
        }
        size_t built = 0;
        for (const auto& call : hooks.calls) {
            // rfind with position 0 tests for a prefix only, and the bool adds 0 or 1, so cell
            // calls are not counted.
            built += call.rfind("layer ", 0) == 0;
            EXPECT_EQ(call.find("shadows"), std::string::npos);
        }
        EXPECT_EQ(built, c.layersBuilt) << c.location;
        // Errors in the head of the file may leave no level at all. If there is one, it holds
        // exactly the layers that were built.
        if (project.Level) {
            EXPECT_EQ(project.Level->Layers.size(), c.layersBuilt);
            EXPECT_TRUE(project.Level->Traps.empty());
        }
    }
}

TEST(LevelReader, MalformedTrapFilesEndTheLoadBeforeTheShadowsWithNoTraps) {
    // Opens a task up to its cell numbers; each case that uses it supplies the value and the
    // closing tags.
    const char* task = "<tasks><task><tasktype>1</tasktype><cellnumbers>";
    struct Case {
        std::string text;
        const char* location;
    };
    // Unlike in map rows, an empty entry in a number list is an error, be it the whole text, a gap
    // or a trailing comma. Ranges belong to tasks only, so 2-3 fails for a trap itself. In
    // 1-2147483647 both ends fit 32 bits, but the range is refused instead of being written out.
    // The empty trap element is accepted, which is why that error names trap[2].
    const Case cases[] = {
        {"<traps><trap><cellnumbers></cellnumbers></trap></traps>", "traps/trap[1]/cellnumbers"},
        {"<traps><trap><cellnumbers> </cellnumbers></trap></traps>", "traps/trap[1]/cellnumbers"},
        {"<traps><trap><cellnumbers>1,,2</cellnumbers></trap></traps>", "traps/trap[1]/cellnumbers"},
        {"<traps><trap/><trap><cellnumbers>1,</cellnumbers></trap></traps>", "traps/trap[2]/cellnumbers"},
        {"<traps><trap><cellnumbers>2-3</cellnumbers></trap></traps>", "traps/trap[1]/cellnumbers"},
        {"<traps><trap><tasks><task><cellnumbers>1</cellnumbers></task></tasks></trap></traps>",
         "traps/trap[1]/tasks/task[1]/tasktype"},
        {std::string("<traps><trap>") + task + "3-</cellnumbers></task></tasks></trap></traps>",
         "traps/trap[1]/tasks/task[1]/cellnumbers"},
        {std::string("<traps><trap>") + task + "a-4</cellnumbers></task></tasks></trap></traps>",
         "traps/trap[1]/tasks/task[1]/cellnumbers"},
        {std::string("<traps><trap>") + task + "-5</cellnumbers></task></tasks></trap></traps>",
         "traps/trap[1]/tasks/task[1]/cellnumbers"},
        {std::string("<traps><trap>") + task + "1-2147483647</cellnumbers></task></tasks></trap></traps>",
         "traps/trap[1]/tasks/task[1]/cellnumbers"},
        {"<traps><trap><tasks><task><tasktype>2</tasktype><layerindex>first</layerindex></task></tasks></"
         "trap>"
         "</traps>",
         "traps/trap[1]/tasks/task[1]/layerindex"},
    };
    for (const auto& c : cases) {
        DataFiles files;
        files.Write("Levels/Arcade/level1", Level(2, 1, Layer(1, {"1|1"})));
        files.Write("Traps/Arcade/level1", c.text);
        Project project;
        RecordingHooks hooks;
        try {
            LevelReader::LoadLevel(project, MapTypes::Arcade, "level1", &hooks);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const DataFormatError& e) {
            EXPECT_EQ(e.Resource(), "Traps/Arcade/level1");
            EXPECT_EQ(e.Location(), c.location) << e.what();
        }
        ASSERT_TRUE(project.Level);
        EXPECT_EQ(project.Level->Layers.size(), 1u);
        EXPECT_TRUE(project.Level->Traps.empty());
        // The layers were complete and announced before the trap file was opened, so this is the
        // last call and the level keeps its layer.
        EXPECT_EQ(hooks.calls.back(), "read, traps 0"); // no shadows
    }
}

TEST(LevelReader, TrapFilesWithoutTrapsGiveNone) {
    DataFiles files;
    files.Write("Traps/Arcade/level1", "<traps/>");
    // The root element is trap instead of traps, so nothing matches. A file like this gives no
    // result, without an exception.
    files.Write("Traps/Arcade/level2", "<trap><cellnumbers>1</cellnumbers></trap>");
    EXPECT_FALSE(LevelReader::LoadTrapNodes(MapTypes::Arcade, "level1"));
    EXPECT_FALSE(LevelReader::LoadTrapNodes(MapTypes::Arcade, "level2"));
    engine::LogCapture log;
    EXPECT_FALSE(LevelReader::LoadTrapNodes(MapTypes::Arcade, "level3"));
    EXPECT_TRUE(log.Contains("cannot find file Traps/Arcade/level3"));
}
