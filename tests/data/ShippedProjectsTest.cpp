#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/ProjectReader.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"
#include "engine/core/Resources.h"

using namespace murkhold;

namespace {
// The tileset whose cells with these ids all have the role `role`, or nullptr.
const TileSetItem* TilesetWith(const TileSetsCollection& sets, CellTypes role,
                               std::initializer_list<int> ids) {
    for (const auto& t : sets) {
        bool all = true;
        for (int id : ids)
            all = all && t.FindCell(id) && t.FindCell(id)->celltype == role;
        if (all) return &t;
    }
    return nullptr;
}
} // namespace

TEST(ShippedProjects, EveryLevelSetCoversTheCellRolesTheBuilderNeeds) {
    engine::Resources::SetRoot(MURKHOLD_TEST_ASSETS);
    for (MapTypes m : {MapTypes::Arcade, MapTypes::ZXSpectrum, MapTypes::Custom}) {
        const std::string name = ResourceNames::Project(m);
        SCOPED_TRACE(name);
        auto doc = Utilities::LoadXml(name);
        ASSERT_TRUE(doc);
        auto sets = ProjectReader::FindTileSetNodes(*doc, name);
        ASSERT_TRUE(sets);
        // Arcade's warp exits lead to levels 4, 6 and 8; the smaller sets use ordinary exits only
        // (the level checker proves that every exit of a set leads to one of its levels).
        EXPECT_GE(ProjectReader::FindNumberOfLevelsNode(*doc, name), m == MapTypes::Arcade ? 8 : 1);

        std::set<CellTypes> roles;
        for (const auto& t : *sets) {
            EXPECT_TRUE(engine::Resources::IsSafeName(t.SheetResource())) << t.source;
            for (const auto& c : t.Cells) {
                roles.insert(c.celltype);
                EXPECT_EQ(c.TryNumber(), c.cellid) << c.name; // the builder reads every cell's number
                EXPECT_EQ(c.tilesetid, t.id) << c.name;
            }
        }
        for (int r = ToInt(CellTypes::IsFloor); r <= ToInt(CellTypes::IsPoison); ++r) {
            CellTypes role = FromInt<CellTypes>(r);
            if (role != CellTypes::IsAmulet) {
                EXPECT_TRUE(roles.count(role)) << NameOf(role);
            }
        }

        EXPECT_TRUE(TilesetWith(*sets, CellTypes::IsWall,
                                {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
        EXPECT_TRUE(TilesetWith(*sets, CellTypes::IsBreakableWall, {11, 12, 53, 54, 55, 56, 63}));
        EXPECT_TRUE(TilesetWith(*sets, CellTypes::IsFood, {8, 9, 10}));
        EXPECT_TRUE(TilesetWith(*sets, CellTypes::IsPotion, {19}));
        EXPECT_TRUE(TilesetWith(*sets, CellTypes::IsExit, {1, 2, 3, 4}));
    }
    engine::Resources::SetRoot({});
}
