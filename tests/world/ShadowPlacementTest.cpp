/*
 * Checks which shadows a wall gets from its own number and its neighbours, by building one small
 * map for each case of a table. Short tokens become the row texts of a level, the map is built
 * with a single wall layer, and the shadows under the target wall are compared with the expected
 * list. The cases share one controller, so each field is cleared and a frame is run before the
 * next is built. Two more tests cover a level without a layer of id 1, and the lookups that tell
 * wall numbers, empty cell texts and missing cells apart.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "world/BuiltField.h"

using namespace fieldtest;
using Strings = std::vector<std::string>;

namespace {

// One wall-layer row from tokens: f floor, _ empty cell text, b breakable wall, d door, t17 a wall
// numbered 17 that the builder keeps as 17, a number n the wall piece n. A row may end early: the
// cells after it hold no cell at all.
std::string WallRow(const std::string& tokens) {
    // Splits the tokens at spaces and joins their cell texts with commas: "f _ 6" becomes
    // "1|20,,1|6". A token other than the five named ones is put behind "1|" as it stands.
    std::istringstream in(tokens);
    std::string token, row;
    // Tells the first cell apart by a flag, because the row text cannot: after a leading "_" the
    // row is still an empty string, and "_ f" has to become ",1|20" with its comma, or the floor
    // would move to column 0.
    bool first = true;
    while (in >> token) {
        // The token t17 has to use tileset 4, because the builder turns 1|17 into wall 6 and the
        // case would then test piece 6 instead.
        std::string cell = token == "f"     ? "1|20"
                           : token == "_"   ? ""
                           : token == "b"   ? "2|53"
                           : token == "d"   ? "3|14"
                           : token == "t17" ? "4|17"
                                            : "1|" + token;
        row += (first ? "" : ",") + cell;
        first = false;
    }
    return row;
}

// The row and column give the zero-based place of the target wall in the grid. The shadows are
// compared as a vector, so their order counts as well as their content.
struct Case {
    const char* what;
    Strings grid; // rows of the wall layer (id 1)
    int row, column;
    Strings shadows;
};

const Strings F3 = {"f f f", "f f f", "f f f"};

// A 3 x 3 floor with the target in the middle and the given neighbours.
Strings Around(const char* north, const char* left, const char* target, const char* south,
               const char* northEast = "f") {
    // The target lands at row 1, column 1, away from the top row and the last column, so the edge
    // rules stay out of these cases. Around("f", "9", "2", "3") gives the rows "f f f", "9 2 f"
    // and "f 3 f"; the cells without a parameter are floors.
    return {std::string("f ") + north + " " + northEast, std::string(left) + " " + target + " f",
            std::string("f ") + south + " f"};
}

// An entry such as 7@1,0 is a shadow's number and its offset, with y up: 0,0 is the wall's own
// cell, 0,1 the cell above, 1,1 above right and 1,0 to the right. Edge rules differ by piece: in
// the last column piece 4 loses 4@1,0 but piece 11 keeps it, and in row 0 piece 6 loses 5@0,1 but
// piece 7 keeps 2@0,1. For piece 2, an empty cell text above removes the shadows, while a cell the
// row did not reach does not.
const Case kCases[] = {
    // 1: the start of a run going east and south
    {"1 in row 0, a 1 below left", {"f 1", "1 f"}, 0, 1, {"34@0,0"}},
    {"1 in row 0", {"f 1", "f f"}, 0, 1, {}},
    {"1, left cell empty", Around("f", "_", "1", "f"), 1, 1, {}},
    {"1, left cell a floor", Around("f", "f", "1", "f"), 1, 1, {"2@0,1"}},
    {"1, left cell a wall", Around("f", "6", "1", "f"), 1, 1, {"2@0,1"}},
    // 2: the top right corner
    {"2 over 3, 9 left", Around("f", "9", "2", "3"), 1, 1, {"3@1,1"}},
    {"2 over 3, 3 left", Around("f", "3", "2", "3"), 1, 1, {"3@1,1"}},
    {"2 over 3", Around("f", "f", "2", "3"), 1, 1, {"5@0,1", "3@1,1"}},
    {"2 over 9, 1 left", Around("f", "1", "2", "9"), 1, 1, {"5@0,1", "3@1,1"}},
    {"2 over 9", Around("f", "f", "2", "9"), 1, 1, {"3@1,1"}},
    {"2 over 13, 6 left", Around("f", "6", "2", "13"), 1, 1, {"5@0,1", "3@1,1"}},
    {"2 over 13", Around("f", "f", "2", "13"), 1, 1, {"3@1,1"}},
    {"2 over 16, 10 left", Around("f", "10", "2", "16"), 1, 1, {"5@0,1", "3@1,1"}},
    {"2 over 16, 6 left", Around("f", "6", "2", "16"), 1, 1, {"3@1,1"}},
    {"2, 13 left", Around("f", "13", "2", "f"), 1, 1, {"3@1,1", "7@1,0"}},
    {"2 alone in row 0", {"f 2 f", "f f f"}, 0, 1, {}},
    {"2 alone in row 5",
     {"f f f", "f f f", "f f f", "f f f", "f f f", "f 2 f", "f f f"},
     5,
     1,
     {"5@0,1", "3@1,1", "7@1,0"}},
    {"2 under an empty cell", Around("_", "f", "2", "f"), 1, 1, {}},
    {"2 under a cell the file did not reach", {"f", "f 2 f", "f f f"}, 1, 1, {"5@0,1", "3@1,1", "7@1,0"}},
    {"2 over 5", Around("f", "f", "2", "5"), 1, 1, {"5@0,1", "3@1,1", "7@1,0"}},
    // 3: the bottom left corner
    {"3 under 1", Around("1", "f", "3", "f"), 1, 1, {}},
    {"3 under 16", Around("16", "f", "3", "f"), 1, 1, {}},
    {"3 under 5", Around("5", "f", "3", "f"), 1, 1, {"8@1,1"}},
    {"3 under a floor", Around("f", "f", "3", "f"), 1, 1, {"8@1,1"}},
    {"3 under a breakable wall", Around("b", "f", "3", "f"), 1, 1, {"8@1,1"}},
    {"3 under a door", Around("d", "f", "3", "f"), 1, 1, {"8@1,1"}},
    // 4: the bottom right corner
    {"4, 1 left", Around("f", "1", "4", "f"), 1, 1, {"33@0,0", "4@1,0"}},
    {"4", Around("f", "f", "4", "f"), 1, 1, {"4@1,0"}},
    {"4 in the last column", {"f f", "f 4"}, 1, 1, {}},
    {"4 in the last column, 10 left", {"f f", "10 4"}, 1, 1, {"33@0,0"}},
    // 11: the bottom end of a vertical run, no test of the map edge
    {"11 in the last column", {"f f", "f 11"}, 1, 1, {"4@1,0"}},
    {"11", Around("f", "f", "11", "f"), 1, 1, {"4@1,0"}},
    // 5: vertical middle
    {"5 over 3", Around("f", "f", "5", "3"), 1, 1, {}},
    {"5 over 13", Around("f", "f", "5", "13"), 1, 1, {}},
    {"5 over 9", Around("f", "f", "5", "9"), 1, 1, {"34@0,0"}},
    {"5 over 16", Around("f", "f", "5", "16"), 1, 1, {"34@0,0"}},
    {"5 over 4", Around("f", "f", "5", "4"), 1, 1, {"34@0,0", "7@1,0"}},
    {"5 over 14", Around("f", "f", "5", "14"), 1, 1, {"34@0,0", "7@1,0"}},
    {"5 over 14 in the last column", {"f f", "f 5", "f 14"}, 1, 1, {"34@0,0"}},
    {"5", Around("f", "f", "5", "f"), 1, 1, {"7@1,0"}},
    {"5 in the last column", {"f f", "f 5", "f f"}, 1, 1, {}},
    // 6 and 17: horizontal middle
    {"6, 3 left", Around("f", "3", "6", "f"), 1, 1, {}},
    {"6, 9 left", Around("f", "9", "6", "f"), 1, 1, {}},
    {"6, 13 left", Around("f", "13", "6", "f"), 1, 1, {"33@0,0"}},
    {"6, 16 left", Around("f", "16", "6", "f"), 1, 1, {"33@0,0"}},
    {"6, 1 left", Around("f", "1", "6", "f"), 1, 1, {"33@0,0", "5@0,1"}},
    {"6, 10 left", Around("f", "10", "6", "f"), 1, 1, {"33@0,0", "5@0,1"}},
    {"6, 10 left, under an empty cell", Around("_", "10", "6", "f"), 1, 1, {"33@0,0"}},
    {"6", Around("f", "f", "6", "f"), 1, 1, {"5@0,1"}},
    {"6 under an empty cell", Around("_", "f", "6", "f"), 1, 1, {}},
    {"6 in row 0", {"f 6 f", "f f f"}, 0, 1, {}},
    {"17 kept as 17 shades as 6", Around("f", "f", "t17", "f"), 1, 1, {"5@0,1"}},
    {"17 kept as 17, 13 left", Around("f", "13", "t17", "f"), 1, 1, {"33@0,0"}},
    // 7: the left end of a horizontal run, also in row 0
    {"7 in row 0", {"7 f", "f f"}, 0, 0, {"2@0,1"}},
    {"7", Around("f", "f", "7", "f"), 1, 1, {"2@0,1"}},
    // 8: the right end of a horizontal run, no emptiness test
    {"8, 13 left", Around("f", "13", "8", "f"), 1, 1, {"33@0,0", "3@1,1", "4@1,0"}},
    {"8, 16 left", Around("f", "16", "8", "f"), 1, 1, {"33@0,0", "3@1,1", "4@1,0"}},
    {"8, 3 left", Around("f", "3", "8", "f"), 1, 1, {"3@1,1", "4@1,0"}},
    {"8, 1 left", Around("f", "1", "8", "f"), 1, 1, {"33@0,0", "5@0,1", "3@1,1", "4@1,0"}},
    {"8", Around("f", "f", "8", "f"), 1, 1, {"5@0,1", "3@1,1", "4@1,0"}},
    {"8 under an empty cell", Around("_", "f", "8", "f"), 1, 1, {"5@0,1", "3@1,1", "4@1,0"}},
    // 9: T up
    {"9, 1 left, nothing above right", Around("f", "1", "9", "f"), 1, 1, {"33@0,0", "8@1,1"}},
    {"9, a wall above right", Around("f", "f", "9", "f", "5"), 1, 1, {}},
    {"9, 16 left, a wall above right", Around("f", "16", "9", "f", "5"), 1, 1, {"33@0,0"}},
    // 10: T down, no emptiness test
    {"10, 3 left", Around("f", "3", "10", "f"), 1, 1, {}},
    {"10, 16 left", Around("f", "16", "10", "f"), 1, 1, {}},
    {"10", Around("f", "f", "10", "f"), 1, 1, {"5@0,1"}},
    {"10 under an empty cell", Around("_", "f", "10", "f"), 1, 1, {"5@0,1"}},
    {"10 in row 0", {"f 10 f", "f f f"}, 0, 1, {}},
    // 12: the top end of a vertical run
    {"12 over 13", Around("f", "f", "12", "13"), 1, 1, {}},
    {"12 over 3", Around("f", "f", "12", "3"), 1, 1, {"34@0,0", "2@0,1", "3@1,1"}},
    {"12 over 9", Around("f", "f", "12", "9"), 1, 1, {"34@0,0", "2@0,1", "3@1,1"}},
    {"12 over 16", Around("f", "f", "12", "16"), 1, 1, {"34@0,0", "2@0,1", "3@1,1"}},
    {"12 over 14", Around("f", "f", "12", "14"), 1, 1, {"34@0,0", "2@0,1", "3@1,1", "7@1,0"}},
    {"12", Around("f", "f", "12", "f"), 1, 1, {"2@0,1", "3@1,1", "7@1,0"}},
    {"12 over 5", Around("f", "f", "12", "5"), 1, 1, {"2@0,1", "3@1,1", "7@1,0"}},
    // 13: T right
    {"13 over 14, under 1", Around("1", "f", "13", "14"), 1, 1, {"34@0,0"}},
    {"13 over 16", Around("f", "f", "13", "16"), 1, 1, {"34@0,0", "8@1,1"}},
    {"13, empty above right", Around("f", "f", "13", "f", "_"), 1, 1, {}},
    {"13 under 5", Around("5", "f", "13", "f"), 1, 1, {"8@1,1"}},
    {"13 under 15", Around("15", "f", "13", "f"), 1, 1, {}},
    // 14: T left
    {"14 over 3", Around("f", "f", "14", "3"), 1, 1, {}},
    {"14 over 16", Around("f", "f", "14", "16"), 1, 1, {}},
    {"14", Around("f", "f", "14", "f"), 1, 1, {"7@1,0"}},
    {"14 in the last column", {"f f", "f 14", "f f"}, 1, 1, {}},
    // 15: a single pillar, anywhere
    {"15", Around("f", "f", "15", "f"), 1, 1, {"2@0,1", "3@1,1", "4@1,0"}},
    {"15 alone on a map of one cell", {"15"}, 0, 0, {"2@0,1", "3@1,1", "4@1,0"}},
    // 16: the cross
    {"16, a wall above right", Around("f", "f", "16", "f", "5"), 1, 1, {}},
    {"16", Around("f", "f", "16", "f"), 1, 1, {"8@1,1"}},
    {"16, a breakable wall above right", Around("f", "f", "16", "f", "b"), 1, 1, {"8@1,1"}},
    {"16 in the last column", {"f f", "f 16"}, 1, 1, {"8@1,1"}},
    {"16 in row 0", {"f 16 f", "f f f"}, 0, 1, {"8@1,1"}},
};

class ShadowPlacementTest : public BuiltFieldTest {};

} // namespace

TEST_F(ShadowPlacementTest, EachWallPieceGetsTheShadowsItsNeighboursCallFor) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> rows;
        // The width is that of the longest row, since a row may end early: "f", "f 2 f", "f f f"
        // gives 3. Taking the first row alone would put the target outside the map.
        int width = 0;
        for (const std::string& tokens : c.grid) {
            rows.push_back(WallRow(tokens));
            std::istringstream in(tokens);
            int n = 0;
            for (std::string t; in >> t;)
                ++n;
            width = std::max(width, n);
        }
        Build(width, static_cast<int>(c.grid.size()), {{1, rows}});
        engine::GameObject* wall = Object(0, c.row, c.column);
        // A missing wall ends the whole test and leaves the later cases unchecked, because the
        // lines below read through the pointer. A wrong shadow list is reported, and the loop goes
        // on.
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(ShadowsOf(wall), c.shadows);
        for (const engine::GameObject* shadow : wall->children()) {
            EXPECT_EQ(shadow->tag(), "Shadow");
            EXPECT_EQ(shadow->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), "Shadows");
        }
        // The old walls and shadows are gone when the frame ends, not when ClearLevel returns.
        // Without the frame, the next map would be built while the objects of this one still
        // exist.
        controller->Builder().ClearLevel();
        engine::Engine::Current().Frame(0);
    }
}

TEST_F(ShadowPlacementTest, WithoutAWallLayerOnlyBreakableWallsHaveShadows) {
    // Walls 7 and 15 and a breakable wall on the layer of id 6, another breakable wall on layer 2.
    Build(3, 3, {{6, {"1|20,1|20,1|20", "1|7,1|15,2|56", "1|20,1|20,1|20"}}, {2, {",,", "2|56,,"}}});
    EXPECT_TRUE(ShadowsOf(Object(0, 1, 0)).empty());
    EXPECT_TRUE(ShadowsOf(Object(0, 1, 1)).empty());
    EXPECT_TRUE(ShadowsOf(Object(0, 1, 2)).empty()); // in the last column
    EXPECT_EQ(ShadowsOf(Object(1, 1, 0)), (Strings{"5@0,1", "3@1,1", "4@1,0"}));
}

TEST_F(ShadowPlacementTest, WallsOnlyAnswerForBuiltWallsAndEmptinessOnlyForEmptyCellTexts) {
    // The second row text stops after one cell, so (1, 1) lies inside the map but has no cell,
    // while (0, 1) has a cell with an empty text. The checks below depend on that difference.
    Build(3, 2, {{1, {"1|20,,1|7", "2|53"}}});
    const auto& layer = Level().Layers[0];
    using murkhold::LevelBuilder;
    EXPECT_EQ(LevelBuilder::FindTileNumber(layer, 0, 2), 7);
    EXPECT_EQ(LevelBuilder::FindTileNumber(layer, 0, 0), std::nullopt); // a floor
    EXPECT_EQ(LevelBuilder::FindTileNumber(layer, 0, 1), std::nullopt); // empty
    EXPECT_EQ(LevelBuilder::FindTileNumber(layer, 1, 0), std::nullopt); // a breakable wall
    EXPECT_EQ(LevelBuilder::FindTileNumber(layer, 1, 1), std::nullopt); // not reached
    EXPECT_EQ(LevelBuilder::FindTileNumber(layer, -1, 2), std::nullopt);
    EXPECT_EQ(LevelBuilder::FindTileNumber(layer, 0, 3), std::nullopt);
    EXPECT_TRUE(LevelBuilder::IsEmptyTile(layer, 0, 1));
    EXPECT_FALSE(LevelBuilder::IsEmptyTile(layer, 0, 0));
    // A cell that was not reached gives neither a wall number nor "empty", and the same goes for
    // places outside the map. A false from IsEmptyTile therefore does not mean that something
    // stands there.
    EXPECT_FALSE(LevelBuilder::IsEmptyTile(layer, 1, 1)); // no cell at all
    EXPECT_FALSE(LevelBuilder::IsEmptyTile(layer, 0, -1));
    EXPECT_FALSE(LevelBuilder::IsEmptyTile(layer, 2, 0));
}
