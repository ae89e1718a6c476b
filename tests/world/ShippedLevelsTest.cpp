/*
 * Runs the shipped levels through the game's own loader and through the level checker, and
 * compares what the two make of them. For each map set the project is read twice, once by the
 * controller and once for the checker. Its level numbers are then walked in order, and each level
 * found is built, compared and cleared before the next one starts. A set or level without a file
 * is passed over, so a partly finished set can still be tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/ExitComponent.h"
#include "data/ResourceNames.h"
#include "engine/core/Debug.h"
#include "levelc/LevelChecker.h"
#include "levelc/LevelXmlReader.h"
#include "levelc/ProjectInfo.h"
#include "world/FieldScene.h"

using namespace fieldtest;
using namespace murkhold;

namespace {

class ShippedLevelsTest : public FieldTest {
protected:
    void SetUp() override {
        // Set before the base fixture starts, so that its set-up already runs with the shipped
        // assets as root.
        engine::Resources::SetRoot(MURKHOLD_TEST_ASSETS);
        FieldTest::SetUp();
    }
    void TearDown() override {
        FieldTest::TearDown();
        // The root is static and outlives the fixture; clearing it keeps later tests in the same
        // process from inheriting it.
        engine::Resources::SetRoot({});
    }
};

// Selects the cells the test looks at. A role not listed here is passed over without a word, so a
// new role that builds something has to be added. Floors count too, though the caller looks for
// them in the builder instead of on the cell.
bool MakesAnObject(CellTypes role) {
    switch (role) {
    case CellTypes::IsFloor:
    case CellTypes::IsWall:
    case CellTypes::IsBreakableWall:
    case CellTypes::IsDoor:
    case CellTypes::IsTreasure:
    case CellTypes::IsFood:
    case CellTypes::IsCider:
    case CellTypes::IsKey:
    case CellTypes::IsPotion:
    case CellTypes::IsTeleporter:
    case CellTypes::IsGenerator:
    case CellTypes::IsTrap:
    case CellTypes::IsPoison:
        return true;
    default:
        return false;
    }
}

} // namespace

// Builds every level of the shipped level sets that exists, checks that the level checker can
// finish it and that the field holds what the checker reasoned about (the hero's start, the exits),
// and clears it again.
TEST_F(ShippedLevelsTest, EveryShippedLevelBuildsCompletelyAndClears) {
    const fs::path assets = MURKHOLD_TEST_ASSETS;
    int built = 0;
    for (MapTypes set : {MapTypes::Arcade, MapTypes::ZXSpectrum, MapTypes::Custom}) {
        if (!engine::Resources::Find(ResourceNames::Project(set), {".xml"})) continue;
        // LoadProject takes no argument: the set to load is passed through MapType, which must be
        // set first.
        controller->Game().MapType = set;
        ASSERT_TRUE(controller->LoadProject()) << ResourceNames::Project(set);
        const Project& project = *controller->Game().Definitions;
        const std::string setName(NameOf(set));
        const levelc::ProjectInfo checkerProject =
            levelc::ProjectInfo::Load(assets / (ResourceNames::Project(set) + ".xml"), assets / "Nodes");
        for (int n = 1; n <= project.NumberOfLevels; ++n) {
            const std::string file = ResourceNames::LevelFile(set, n);
            if (!engine::Resources::Find(file, {".xml"})) continue;
            SCOPED_TRACE(file);
            // Emptied so that the count of exactly one hero below concerns this level alone.
            controller->heroes.clear();
            engine::LogCapture log;
            ASSERT_NO_THROW(ASSERT_TRUE(controller->LoadLevel(ResourceNames::LevelName(n))));
            // LoadLevel can return true and still have logged a problem. The fragments must match
            // the wording of the game's messages.
            for (const std::string& line : log.Lines()) {
                EXPECT_EQ(line.find("may not exist"), std::string::npos) << line;
                EXPECT_EQ(line.find("mCellItem is null"), std::string::npos) << line;
                EXPECT_EQ(line.find("Cannot find generator"), std::string::npos) << line;
            }
            LevelItem& level = *controller->Game().Level();
            int cells = 0;
            for (size_t i = 0; i < level.Layers.size(); ++i)
                level.Layers[i].cells.ForEach([&](int r, int c, CellItem& cell) {
                    const TileSetItem* tileset = project.FindTileSet(cell.tilesetid);
                    const TileSetCellItem* tile = tileset ? tileset->FindCell(cell.cellid) : nullptr;
                    if (!tile || !MakesAnObject(tile->celltype)) return;
                    ++cells;
                    // A floor is a tile of its layer's floor layer; everything else an object.
                    if (tile->celltype == CellTypes::IsFloor)
                        EXPECT_TRUE(controller->Builder().HasFloor(static_cast<std::int32_t>(i), r, c))
                            << "layer " << i << " cell " << r << "," << c;
                    else
                        EXPECT_TRUE(cell.SceneObject) << "layer " << i << " cell " << r << "," << c;
                });
            // Without this, a level whose cells match no known tile would pass with nothing
            // compared.
            EXPECT_GT(cells, 0);

            const std::string name = ResourceNames::LevelName(n) + ".xml";
            levelc::LevelModel model = levelc::LevelXmlReader::Load(assets / "Levels" / setName / name,
                                                                    assets / "Traps" / setName / name);
            model.mapType = setName;
            const levelc::CheckReport report = levelc::LevelChecker::Check(model, checkerProject);
            EXPECT_TRUE(report.Passed()) << report.Summary();
            ASSERT_EQ(controller->heroes.size(), 1u);
            // Rows count downwards while y grows upwards: a start at row 3, column 5 is expected
            // at (5, -3, 0).
            EXPECT_EQ(controller->heroes[0].location,
                      engine::Vector3(static_cast<float>(report.start.col),
                                      static_cast<float>(-report.start.row), 0));
            for (const levelc::CheckReport::Exit& e : report.exits) {
                // The name carries the negated row: row 4, column 7, tile 12 gives "Exit - R-4/C7
                // - T12".
                const std::string exitName = "Exit - R" + std::to_string(-e.cell.row) + "/C" +
                                             std::to_string(e.cell.col) + " - T" + std::to_string(e.tile);
                engine::GameObject* exit = engine::GameObject::Find(exitName);
                ASSERT_NE(exit, nullptr) << exitName;
                EXPECT_EQ(exit->GetComponent<ExitComponent>()->TileNumber(), e.tile);
            }

            controller->Builder().ClearLevel();
            // A frame of zero length passes no game time, but lets removal that waits for a frame
            // happen before the children are counted.
            engine::Engine::Current().Frame(0);
            EXPECT_TRUE(controllerObject->children().empty());
            ++built;
        }
    }
    if (built == 0) GTEST_SKIP() << "no shipped levels yet";
}
