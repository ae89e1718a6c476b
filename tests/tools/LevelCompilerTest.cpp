/*
 * Feeds small levels written as text through the level compiler and checks the numbers that come
 * out. Text passes through the kit's Source and Compile into a LevelModel, whose layers the tests
 * read back as rows of cell ids. The trap test also writes the model as level and trap XML and
 * loads it with both the tool's reader and the game's LevelReader. The last test compiles broken
 * sources and checks the place and wording of the error. The project they compile against is
 * loaded once and shared.
 */
#include <gtest/gtest.h>

#include "data/DataFiles.h"
#include "data/LevelReader.h"
#include "levelc/LevelError.h"
#include "levelc/LevelXmlReader.h"
#include "levelc/LevelXmlWriter.h"
#include "levelc/WallShapes.h"
#include "tools/LevelKit.h"

using namespace levelc;
using levelkit::Cells;
using levelkit::Compile;
using levelkit::Source;

namespace {
// These are layer ids, not positions in the layer list: floors have id 5 but index 0. Cells()
// takes an id and finds the index through LayerIndexOf, whereas a trap task's layerIndex holds the
// position itself.
constexpr int Floors = 5, Walls = 1, Breakable = 2, Doors = 3, Traps = 4, Items = 6;
}

// The wall pieces by their connected neighbours, as the shadow rules number them.
TEST(LevelCompiler, WallPiecesFollowTheConnectedNeighbours) {
    // The flags say which neighbours are connected: north, east, south, west. The table holds all
    // sixteen combinations, so pieces 1 to 16 occur once each. A top-left corner connects east and
    // south and is piece 1.
    struct Case {
        bool n, e, s, w;
        int piece;
    };
    const Case cases[] = {
        {false, true, true, false, 1},  {false, false, true, true, 2},   {true, true, false, false, 3},
        {true, false, false, true, 4},  {true, false, true, false, 5},   {false, true, false, true, 6},
        {false, true, false, false, 7}, {false, false, false, true, 8},  {true, true, false, true, 9},
        {false, true, true, true, 10},  {true, false, false, false, 11}, {false, false, true, false, 12},
        {true, true, true, false, 13},  {true, false, true, true, 14},   {false, false, false, false, 15},
        {true, true, true, true, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WallShapes::PlainWall(Arms{c.n, c.e, c.s, c.w}), c.piece) << c.n << c.e << c.s << c.w;
}

// Walls join walls only, so a wall ends beside a door; breakable walls and doors are shaped as
// runs of their own kind; floors lie under everything but walls, and under the walls that a
// breakable wall takes with it when it is shot.
TEST(LevelCompiler, ShapesWallsBreakableWallsAndDoorsByTheirOwnKind) {
    // Rows and columns count from zero below, row first. The shapes stand apart so that they
    // cannot join: a breakable run along row 1, another down column 2, a lone piece at (3,4), a T
    // of doors around (5,7) and one door in the wall of row 7.
    const LevelModel level = Compile(Source("###########\n"
                                            "#.%%%.....#\n"
                                            "#.........#\n"
                                            "#.%.%..=..#\n"
                                            "#.%....=..#\n"
                                            "#.%...===.#\n"
                                            "#.........#\n"
                                            "####=######\n"
                                            "#@........#\n"
                                            "###########\n"));
    // The size is asserted first because the fixed indices below would run outside a smaller grid.
    ASSERT_EQ(level.width, 11);
    ASSERT_EQ(level.height, 10);
    const auto walls = Cells(level, Walls), breakable = Cells(level, Breakable), doors = Cells(level, Doors);
    EXPECT_EQ(walls[0][0], 1);
    EXPECT_EQ(walls[0][10], 2);
    EXPECT_EQ(walls[9][0], 3);
    EXPECT_EQ(walls[9][10], 4);
    EXPECT_EQ(walls[0][5], 6);
    // The dividing wall of row 7 meets the outer wall here and connects north, east and south,
    // hence 13. Its other end at (7,10) connects north, south and west, hence 14.
    EXPECT_EQ(walls[7][0], 13);
    EXPECT_EQ(walls[7][3], 8); // ends at the door
    EXPECT_EQ(walls[7][5], 7);
    EXPECT_EQ(walls[7][10], 14);
    EXPECT_EQ(walls[1][2],
              LevelCompiler::FloorCell(level.id, 1, 2)); // open cells carry a floor on the walls layer

    // West end, middle and east end of the horizontal run.
    EXPECT_EQ((std::vector<int>{breakable[1][2], breakable[1][3], breakable[1][4]}),
              (std::vector<int>{55, 54, 56}));
    // The vertical run from top to bottom. Its ends carry the same numbers as plain walls with one
    // arm, 12 for south and 11 for north, while the middle has a number of its own.
    EXPECT_EQ((std::vector<int>{breakable[3][2], breakable[4][2], breakable[5][2]}),
              (std::vector<int>{12, 53, 11}));
    EXPECT_EQ(breakable[3][4], 63);

    EXPECT_EQ(doors[3][7], 15);
    EXPECT_EQ(doors[4][7], 15);
    EXPECT_EQ(doors[5][6], 14);
    // The foot of the door column has doors to the north, east and west, so it takes the joining
    // piece; the doors on either side of it stay horizontal.
    EXPECT_EQ(doors[5][7], 16);
    EXPECT_EQ(doors[5][8], 14);
    // No other door touches this one, so a run of doors gives it no direction; its piece matches
    // the walls at (7,3) and (7,5).
    EXPECT_EQ(doors[7][4], 14); // a single door in a horizontal wall
    // The hero start '@' is stored as an ordinary cell on the items layer.
    EXPECT_EQ(Cells(level, Items)[8][1], 21);
    EXPECT_EQ(level.layers[level.LayerIndexOf(Doors)].cells[level.Index(3, 7)].tileset, 3);
    EXPECT_EQ(level.layers[level.LayerIndexOf(Breakable)].cells[level.Index(1, 2)].tileset, 2);

    const auto floors = Cells(level, Floors);
    // An open cell, a breakable wall, two doors, the hero start and a wall. The wall at (0,3) sits
    // right above the breakable wall at (1,3), so it needs a floor for when it goes.
    for (auto [r, c] : {std::pair{1, 1}, {1, 2}, {3, 7}, {7, 4}, {8, 1}, {0, 3}}) {
        EXPECT_GE(floors[r][c], 20) << r << "," << c;
        EXPECT_LE(floors[r][c], 23) << r << "," << c;
    }
    EXPECT_EQ(floors[0][7], 0); // a plain wall
    EXPECT_EQ(floors[7][0], 0);
}

TEST(LevelCompiler, FloorsAreMostlyThePlainFloorAndAlwaysTheSame) {
    int plain = 0, total = 0;
    for (int r = 0; r < 64; ++r)
        for (int c = 0; c < 64; ++c, ++total) {
            const int f = LevelCompiler::FloorCell(3, r, c);
            ASSERT_GE(f, 20);
            ASSERT_LE(f, 23);
            plain += f == 20 ? 1 : 0;
            ASSERT_EQ(f, LevelCompiler::FloorCell(3, r, c));
        }
    // With 4096 cells the integer bounds are 2867 and 3686, so between 2868 and 3685 cells must be
    // the plain floor 20.
    EXPECT_GT(plain, total * 7 / 10);
    EXPECT_LT(plain, total * 9 / 10);
}

TEST(LevelCompiler, LegendFilesAndLocalEntries) {
    // This map takes the place of files on disk: the kit's loader looks names up here and returns
    // nullopt for any other.
    const std::map<std::string, std::string> files{
        {"common.legend", "k = 3 6 items\nc = 3 7 items  # cider\n"}};
    // Redefining a character that came from a used file is allowed, while defining it twice in the
    // level's own legend is a fault, as the table of faults below shows.
    const LevelModel level =
        Compile(Source("#####\n#@kc#\n#####\n", "use common.legend\nc = 3 19 items\n"), files);
    const auto items = Cells(level, Items);
    EXPECT_EQ(items[1][2], 6);
    EXPECT_EQ(items[1][3], 19); // the level's own entry wins over the used file's
}

// Trap cells go to the trap layer; task cells written as positions, rectangles and numbers end up
// in the trap file's numbering, and the game's own readers read back what was meant.
TEST(LevelCompiler, TrapsAreWrittenInTheNumberingTheGameReads) {
    const LevelModel level = Compile(Source("########\n"
                                            "#@.^...#\n"
                                            "#.###..#\n"
                                            "#......#\n"
                                            "########\n",
                                            "",
                                            "trap ^\n  delete walls (2,2)-(2,4)\n"
                                            "  update floors (3,1)-(3,2) 30 to breakable horizontal\n"
                                            "  update floors 10-11 to floor 21\n"));
    ASSERT_EQ(level.traps.size(), 1u);
    const Trap& trap = level.traps[0];
    // Cell numbers start at 1 and run along the rows: row * width + column + 1. The trap at (1,3)
    // in a map 8 wide is 8 + 3 + 1 = 12.
    EXPECT_EQ(trap.cellNumbers, std::vector<int>{12});
    ASSERT_EQ(trap.tasks.size(), 3u);
    EXPECT_EQ(trap.tasks[0].cellNumbers, (std::vector<int>{19, 20, 21}));
    EXPECT_EQ(trap.tasks[0].layerIndex, 1);
    // The rectangle gives 26 and 27, and the bare 30 is already a cell number and passes through
    // unchanged. Both forms end up in one list.
    EXPECT_EQ(trap.tasks[1].cellNumbers, (std::vector<int>{26, 27, 30}));
    // This 12 is the tile drawn for the trap; that it equals the trap's cell number is a
    // coincidence of this map.
    EXPECT_EQ(Cells(level, Traps)[1][3], 12);
    // Walls a trap deletes keep a floor under them.
    EXPECT_NE(Cells(level, Floors)[2][3], 0);

    const std::string levelXml = LevelXmlWriter::LevelXml(level, "arcade/level1.txt");
    const std::string trapXml = LevelXmlWriter::TrapXml(level, "arcade/level1.txt");
    // The writer folds consecutive numbers into ranges, even a run of just two, and separates the
    // rest with commas.
    EXPECT_NE(trapXml.find("<cellnumbers>19-21</cellnumbers>"), std::string::npos);
    EXPECT_NE(trapXml.find("<cellnumbers>26-27,30</cellnumbers>"), std::string::npos);

    const LevelModel back = LevelXmlReader::FromText("level", levelXml, "traps", trapXml);
    ASSERT_EQ(back.layers.size(), level.layers.size());
    for (std::size_t k = 0; k < level.layers.size(); ++k) {
        EXPECT_EQ(back.layers[k].id, level.layers[k].id);
        EXPECT_TRUE(back.layers[k].cells == level.layers[k].cells) << "layer " << level.layers[k].id;
    }
    ASSERT_EQ(back.traps.size(), 1u);
    EXPECT_EQ(back.traps[0].tasks[1].cellNumbers, trap.tasks[1].cellNumbers);

    // The game finds both texts from the map type and the shared name "level1", so the two paths
    // must differ in their first folder alone.
    DataFiles files;
    files.Write("Levels/Arcade/level1", levelXml);
    files.Write("Traps/Arcade/level1", trapXml);
    murkhold::Project project;
    // A failed load has to end the test here, since project.Level is dereferenced next.
    ASSERT_TRUE(murkhold::LevelReader::LoadLevel(project, murkhold::MapTypes::Arcade, "level1"));
    const murkhold::LevelItem& read = *project.Level;
    EXPECT_EQ(read.mapwidth, 8);
    EXPECT_EQ(read.mapheight, 5);
    ASSERT_EQ(read.Layers.size(), 6u);
    for (std::size_t k = 0; k < read.Layers.size(); ++k)
        EXPECT_EQ(read.Layers[k].id, level.layers[k].id);
    const murkhold::CellItem* trapCell = read.Layers[4].cells.At(1, 3);
    ASSERT_TRUE(trapCell);
    EXPECT_EQ(trapCell->tilesetid, 3);
    EXPECT_EQ(trapCell->cellid, 12);
    ASSERT_TRUE(read.Layers[0].cells.At(4, 7)); // every cell is present, empty or not
    EXPECT_EQ(read.Layers[0].cells.At(4, 7)->cellid, 0);
    ASSERT_EQ(read.Traps.size(), 1u);
    EXPECT_EQ(read.Traps[0].CellNumbers, std::vector<std::int32_t>{12});
    ASSERT_EQ(read.Traps[0].Tasks.size(), 3u);
    // The task targets the floors layer, index 0, yet places a breakable wall from tileset 2. Tile
    // 54 is the horizontal middle piece, the same number the compiler gives the middle of a run in
    // row 1 of the shapes test.
    const murkhold::TaskNodeItem& update = read.Traps[0].Tasks[1];
    EXPECT_EQ(update.TaskType, murkhold::TaskTypes::Update);
    EXPECT_EQ(update.CellNumbers, (std::vector<std::int32_t>{26, 27, 30}));
    EXPECT_EQ(update.LayerIndex, 0);
    EXPECT_EQ(update.TilesetID, 2);
    EXPECT_EQ(update.CellType, murkhold::CellTypes::IsBreakableWall);
    EXPECT_EQ(update.TileNumber, 54);
    EXPECT_EQ(read.Traps[0].Tasks[2].CellType, murkhold::CellTypes::IsFloor);
    EXPECT_EQ(read.Traps[0].Tasks[2].TileNumber, 21);
}

// The source name goes into an XML comment, where "--" would end the file's well-formedness.
TEST(LevelCompiler, SourceNameWithDashesKeepsTheLevelFileReadable) {
    const LevelModel level = Compile(Source("#####\n#@..#\n#####\n"));
    // Each run of dashes shrinks to one, so "old--new---final-.txt" becomes "old-new-final-.txt".
    // The lone dash before ".txt" may stay because no second dash follows it.
    const std::string xml = LevelXmlWriter::LevelXml(level, "arcade/old--new---final-.txt");
    EXPECT_NE(xml.find("from arcade/old-new-final-.txt;"), std::string::npos);
    const LevelModel back =
        LevelXmlReader::FromText("level", xml, "traps", LevelXmlWriter::TrapXml(level, "x"));
    EXPECT_EQ(back.layers.size(), level.layers.size());
}

// Every fault stops the compiler at its place in the source.
TEST(LevelCompiler, FaultsNameTheirPlace) {
    // Source() puts the header on lines 1 to 4, [legend] on line 5 and the legend lines after it.
    const std::string room = "#####\n#@..#\n#####\n";
    struct Case {
        std::string text;
        std::string where;   // file:line[:column]
        std::string message; // a part of the message
    };
    const Case cases[] = {
        {Source("#####\n#@..#\n####\n"), "test.txt:9:5", "ragged map"},
        {Source("#####\n#@.?#\n#####\n"), "test.txt:8:4", "unknown map character '?'"},
        {Source("#####\n#...#\n#####\n"), "test.txt:7:1", "no hero start"},
        {Source("#####\n#@.@#\n#####\n"), "test.txt:8:4", "a second hero start"},
        {Source("#####\n#@...\n#####\n"), "test.txt:8:5", "open at the edge"},
        {Source("#####\n#@.~#\n#####\n"), "test.txt:8:3", "touches the void"},
        {Source("#####\n#@. #\n#####\n"), "test.txt:8:4", "a space is not a map character"},
        {Source("#####\n#@..#\n\n#...#\n#####\n"), "test.txt:9:1", "blank line inside the map"},
        {Source(room, "", "trap t\ntrap t\n"), "test.txt:12:6", "two traps share the label 't'"},
        {Source(room, "", "trap t\n"), "test.txt:11:1", "trap 't' marks no cell"},
        {Source("#####\n#@t.#\n#####\n", "t = 3 6 items\n", "trap t\n"), "test.txt:12:1",
         "also a legend character"},
        {Source("#####\n#@t.#\n#####\n", "", "trap t\n  delete walls (9,1)\n"), "test.txt:12:16",
         "outside the map"},
        {Source("#####\n#@t.#\n#####\n", "", "trap t\n  delete walls 16\n"), "test.txt:12:16",
         "outside the map"},
        {Source("#####\n#@t.#\n#####\n", "", "trap t\n  delete doors (1,3)\n"), "test.txt:12:3",
         "holds nothing on the doors layer"},
        {Source("#####\n#@t.#\n#####\n", "", "trap t\n  delete cellar (0,0)\n"), "test.txt:12:10",
         "unknown layer"},
        {Source("#####\n#@t.#\n#####\n", "", "trap t\n  update floors (1,3) to wall 20\n"), "test.txt:12:26",
         "is a floor, not a wall"},
        {Source("#####\n#@t.#\n#####\n", "", "trap t\n  update floors (1,3) to tile 3 6\n"), "test.txt:12:26",
         "only build floors, walls and breakable walls"},
        {Source("#####\n#@t.#\n#####\n", "", "delete walls (0,0)\n"), "test.txt:11:1",
         "must follow a \"trap <label>\""},
        {Source(room, "k = 3 99 items\n"), "test.txt:6:1", "no cell 99 in tileset 3"},
        {Source(room, "k = 3 6 cellar\n"), "test.txt:6:1", "unknown layer \"cellar\""},
        {Source(room, "@ = 3 6 items\n"), "test.txt:6:1", "fixed meaning"},
        {Source(room, "k = 3 6 items\nk = 3 7 items\n"), "test.txt:7:1", "already defined at line 6"},
        {Source(room, "d = 3 14 items\n"), "test.txt:6:1", "doors belong on the doors layer"},
        {Source(room, "use missing.legend\n"), "test.txt:6:5", "cannot read the legend file"},
        {"[level]\nid = 1\nname = Test\n[map]\n" + room, "test.txt:1:1", "needs \"maptype = ...\""},
        {"[level]\nid = one\nname = Test\nmaptype = Arcade\n[map]\n" + room, "test.txt:2:6", "whole number"},
        {"[level]\nid = 1\nname = Test\nmaptype = Custom\n[map]\n" + room, "test.txt:4:11",
         "the project is murkholdArcade"},
        {"[level]\nid = 1\ncolour = red\n", "test.txt:3:1", "unknown header key \"colour\""},
        {"[levels]\n", "test.txt:1:1", "unknown section"},
        {"[level]\nid = 1\nname = Test\nmaptype = Arcade\n", "test.txt", "no [map] section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The try block sits inside the loop so that one source compiling without a fault does not
        // keep the remaining cases from running.
        try {
            Compile(c.text);
            ADD_FAILURE() << "compiled without a fault";
        } catch (const LevelError& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match at the very start alone, which makes
            // this a prefix test. The added ": " makes the place exact: "test.txt:6:1" does not
            // match column 10, and a bare "test.txt" means that no line is given.
            EXPECT_EQ(what.rfind(c.where + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}
