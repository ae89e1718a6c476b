/*
 * Builds small levels from row texts and checks the result: objects with their components and
 * sprites, the floor layer, and the requests for monsters and heroes. Build takes a width, a
 * height and the layers; objects are then fetched by layer index, row and column and compared with
 * the expected values. The index is the layer's place in the list, not the id written beside it.
 * Mode, hero type, project files and definitions are set before Build, since the build reads them.
 * Destruction completes at the end of a frame, so Frame(0) stands between removing objects and
 * expecting their cells empty.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actors/BreakableWallComponent.h"
#include "actors/DoorComponent.h"
#include "actors/ExitComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "actors/TreasureComponent.h"
#include "data/ProjectReader.h"
#include "engine/core/Debug.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/TileLayer.h"
#include "world/BuiltField.h"

using namespace fieldtest;
using namespace murkhold;
using engine::GameObject;
using engine::Vector3;

namespace {

// Adds nothing to the shared fixture but gives these tests their own suite name. googletest makes
// a new fixture object for each TEST_F, so its members start afresh.
class LevelBuilderTest : public BuiltFieldTest {};

// Null passes through, so an empty cell and an object without the component give the same answer.
// Where the difference matters, as for the exit, the object itself is checked first.
DetailComponent* Detail(GameObject* obj) { return obj ? obj->GetComponent<DetailComponent>() : nullptr; }

} // namespace

// A 3 x 4 level (W = 4, H = 3) with a cell of every role that makes an object.
TEST_F(LevelBuilderTest, EveryRoleIsBuiltNamedAndPlacedFromItsCell) {
    // Commas separate the cells and an empty piece leaves its cell empty: ",,,2|53" in the third
    // row puts cell 53 of tileset 2 at row 2, column 3, numbered 2 * 4 + 3 = 11.
    Build(4, 3,
          {{1, {"1|20,1|7,1|6,1|8"}},
           {2, {"", "", ",,,2|53"}},
           {6, {"3|5,3|7,3|8,3|13", "3|11,3|19,3|1,3|24", "3|6,3|12,3|14"}}});
    struct Case {
        int layer, r, c;
        const char* name;
        CellTypes role;
        int tileset, id;
        const char* tag;
        const char* physicsLayer;
        const char* sortingLayer;
    };
    // Names are compared as exact text, and their formats differ by role. Generator and key names
    // hold the negated row, R-1 for row 1 and R-2 for row 2, while the poison, potion, trap, door
    // and breakable wall names hold the plain row.
    const Case cases[] = {
        {0, 0, 1, "Wall - R0/C1 - T7 Cell1", CellTypes::IsWall, 1, 7, "Wall", "Walls", "Background"},
        {1, 2, 3, "Breakable Wall - R2/C3 - T53 Cell11", CellTypes::IsBreakableWall, 2, 53, "BreakableWall",
         "Walls", "Breakable"},
        {2, 0, 0, "Treasure - R0/C0 - T5", CellTypes::IsTreasure, 3, 5, "Treasure", "Items", "Items"},
        {2, 0, 1, "Cider - R0/C1 - T7", CellTypes::IsCider, 3, 7, "Cider", "Items", "Items"},
        {2, 0, 2, "Food - R0/C2 - T8", CellTypes::IsFood, 3, 8, "Food", "Items", "Items"},
        {2, 0, 3, "Teleporter - R0/C3 - T13 - Cell3", CellTypes::IsTeleporter, 3, 13, "Teleporter", "Items",
         "Items"},
        {2, 1, 0, "Poison - R1/C0 - T11", CellTypes::IsPoison, 3, 11, "Poison", "Items", "Items"},
        {2, 1, 1, "Potion - R1/C1 - T19", CellTypes::IsPotion, 3, 19, "Potion", "Items", "Items"},
        {2, 1, 3, "Generator - R-1/C3 - T24", CellTypes::IsGenerator, 3, 24, "Generator", "Enemies", "Items"},
        {2, 2, 0, "Key - R-2/C0 - T6", CellTypes::IsKey, 3, 6, "Key", "Items", "Items"},
        {2, 2, 1, "Trap - R2/C1 - T12 - Cell9", CellTypes::IsTrap, 3, 12, "Trap", "Items", "Items"},
        {2, 2, 2, "Door - R2/C2 - T14 - Cell10", CellTypes::IsDoor, 3, 14, "Door", "Walls", "Items"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* obj = Object(c.layer, c.r, c.c);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->name(), c.name);
        // Columns run along x and rows run down along negative y, one unit to a cell, so the
        // breakable wall at row 2, column 3 lies at (3, -2, 0).
        EXPECT_EQ(obj->transform().position(), Vector3(static_cast<float>(c.c), static_cast<float>(-c.r), 0));
        EXPECT_EQ(obj->parent(), controllerObject);
        EXPECT_EQ(obj->tag(), c.tag);
        EXPECT_EQ(engine::Layers::LayerToName(obj->layer()), c.physicsLayer);
        EXPECT_EQ(obj->GetComponent<engine::SpriteRenderer>()->sortingLayerName(), c.sortingLayer);
        DetailComponent* d = Detail(obj);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->CellType(), c.role);
        EXPECT_EQ(d->LayerIndex(), c.layer);
        EXPECT_EQ(d->CellNumber(), c.r * 4 + c.c);
        EXPECT_EQ(d->TileNumber(), c.id);
        EXPECT_EQ(d->TilesetID(), c.tileset);
        EXPECT_EQ(d->Row(), c.r);
        EXPECT_EQ(d->Column(), c.c);
        // A generator's picture need not be that of its cell: cell 24 shows Cell33 of another
        // sheet in the generator test below, so the rule that the sprite is named after the cell
        // does not hold for it.
        if (c.role != CellTypes::IsGenerator) {
            ASSERT_TRUE(SpriteOf(obj));
            EXPECT_EQ(SpriteOf(obj)->name(), "Cell" + std::to_string(c.id));
        }
    }
    // Cell (2, 1) lies at (1, -2) with number 9; its trap carries the 1-based number 10.
    auto* trap = Object(2, 2, 1)->GetComponent<TrapComponent>();
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->CellNumber, 10);
    EXPECT_EQ(trap->Rules(), controller);
    EXPECT_EQ(Object(2, 0, 3)->GetComponent<TeleporterComponent>()->Rules(), controller);
    EXPECT_EQ(Object(1, 2, 3)->GetComponent<BreakableWallComponent>()->Health(), 10);

    // The exit: built, but no DetailComponent and nothing kept in its cell.
    EXPECT_EQ(Object(2, 1, 2), nullptr);
    GameObject* exit = GameObject::Find("Exit - R-1/C2 - T1");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->parent(), controllerObject);
    EXPECT_EQ(exit->transform().position(), Vector3(2, -1, 0));
    EXPECT_EQ(Detail(exit), nullptr);
    auto* exitComponent = exit->GetComponent<ExitComponent>();
    ASSERT_NE(exitComponent, nullptr);
    EXPECT_EQ(exitComponent->TileNumber(), 1);
    EXPECT_EQ(exitComponent->Rules(), controller);
    EXPECT_EQ(exit->tag(), "Exit");

    // The floor: no object in its cell, a tile of the floor layer of its level layer.
    EXPECT_EQ(Object(0, 0, 0), nullptr);
    engine::TileLayer* floors = controller->Builder().FloorLayer(0);
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(floors->gameObject().name(), "Floors - L0");
    EXPECT_EQ(floors->gameObject().parent(), controllerObject);
    EXPECT_EQ(floors->gameObject().tag(), "Floor");
    EXPECT_EQ(floors->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(floors->sortingLayerName(), "Floor");
    EXPECT_EQ(floors->tileCount(), 1u);
    EXPECT_EQ(controller->Builder().FloorAt(0, 0, 0), (LevelBuilder::BuiltTile{1, 20}));
    EXPECT_FALSE(controller->Builder().HasFloor(0, 0, 1)); // the wall
    EXPECT_EQ(floors->SpriteAt(0, 0), SheetSprite("arcade/walls", "Cell20"));
    EXPECT_EQ(controller->Builder().FloorLayer(1), nullptr); // a layer without floors has none
    // What each cell holds as built, floors and objects alike (the autopilot plans on it).
    using Built = std::optional<LevelBuilder::BuiltTile>;
    EXPECT_EQ(controller->Builder().TileAt(0, 0, 0), (Built{{1, 20}}));
    EXPECT_EQ(controller->Builder().TileAt(0, 0, 1), (Built{{1, 7}}));
    EXPECT_EQ(controller->Builder().TileAt(2, 2, 2), (Built{{3, 14}}));
    EXPECT_EQ(controller->Builder().TileAt(2, 1, 2), std::nullopt); // the exit keeps nothing there
    EXPECT_EQ(controller->Builder().TileAt(1, 0, 0), std::nullopt); // empty
    EXPECT_EQ(controller->Builder().TileAt(9, 0, 0), std::nullopt); // no such layer
    // TileAt stops answering for a destroyed object at once, without waiting for a frame.
    // IsTileEmpty differs: it still counts such an object until the frame ends, so the two can
    // disagree about a cell within one frame.
    GameObject::Destroy(Object(0, 0, 1));
    EXPECT_EQ(controller->Builder().TileAt(0, 0, 1), std::nullopt); // going at the end of the frame
    // Every cell but the empty one and the floor, and the floor layer.
    EXPECT_EQ(controllerObject->children().size(), 16u);
}

TEST_F(LevelBuilderTest, TheAlternativeHorizontalWallIsBuiltAsTheOrdinaryOne) {
    Build(3, 1, {{1, {"1|17,4|17,4|18"}}});
    GameObject* wall = Object(0, 0, 0);
    ASSERT_NE(wall, nullptr);
    // The rewrite reaches the level data and not just the object: the cell reads back 6 although
    // the text said 17, and the name, tile number and sprite agree with the new id.
    EXPECT_EQ(Cell(0, 0, 0)->cellid, 6);
    EXPECT_EQ(wall->name(), "Wall - R0/C0 - T6 Cell0");
    EXPECT_EQ(Detail(wall)->TileNumber(), 6);
    EXPECT_EQ(SpriteOf(wall), SheetSprite("arcade/walls", "Cell6"));
    // Cell 17 of another tileset is replaced only when its name is numbered 17.
    EXPECT_EQ(Cell(0, 0, 1)->cellid, 17);
    EXPECT_EQ(Detail(Object(0, 0, 1))->TileNumber(), 17);
    // Numbered 17 in a tileset without a cell 6: the cell id is rewritten, nothing is built.
    EXPECT_EQ(Cell(0, 0, 2)->cellid, 6);
    EXPECT_EQ(Object(0, 0, 2), nullptr);
}

TEST_F(LevelBuilderTest, PickupsTakeTheirKindHealthPointsAndClipFromTheirCell) {
    Build(10, 1, {{6, {"3|8,3|9,3|10,4|11,3|19,3|20,4|50,3|7,3|11,3|5"}}});
    struct Case {
        int c;
        TreasureTypes type;
        float health;
        int points;
        const char* clip;
    };
    // Tileset and cell together pick the result: 4|11 in column 3 is food, while 3|11 in column 8
    // is poison. Potions carry neither health nor points, and cider and poison have an empty clip
    // name although the other pickups here have one.
    const Case cases[] = {
        {0, TreasureTypes::FOOD1, 100, 0, "food"},
        {1, TreasureTypes::FOOD2, 100, 0, "food"},
        {2, TreasureTypes::FOOD3, 100, 0, "food"},
        {3, TreasureTypes{0}, 100, 0, "food"}, // food of another id
        {4, TreasureTypes::BLUEPOTION, 0, 0, "potion"},
        {5, TreasureTypes::ORANGEPOTION, 0, 0, "potion"},
        {6, TreasureTypes::ORANGEPOTION, 0, 0, "potion"},
        {7, TreasureTypes::CIDER, 100, 0, ""},
        {8, TreasureTypes::POISON, -100, 0, ""},
        {9, TreasureTypes::CHEST, 0, 100, "treasure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        GameObject* obj = Object(0, 0, c.c);
        ASSERT_NE(obj, nullptr);
        auto* t = obj->GetComponent<TreasureComponent>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->TreasureType(), c.type);
        EXPECT_EQ(t->EntityType(), EntityTypes::TREASURE);
        EXPECT_EQ(t->Health(), c.health);
        EXPECT_EQ(t->Points(), c.points);
        EXPECT_EQ(t->ClipName(), c.clip);
        EXPECT_EQ(t->Rules(), controller);
    }
    // Health written through the property tells the controller (which ignores it for pickups).
    ASSERT_EQ(controller->healthChanges.size(), 6u);
    EXPECT_EQ(controller->healthChanges.back().healthSeen, -100);
    // A sprite the sheet lacks leaves the renderer empty.
    EXPECT_EQ(SpriteOf(Object(0, 0, 6)), nullptr);
}

TEST_F(LevelBuilderTest, KeysAndDoorsTakeTheirSoundsTypesAndColliders) {
    Build(4, 1, {{6, {"3|6,3|14,3|15,3|16"}}});
    EXPECT_EQ(Object(0, 0, 0)->GetComponent<TreasureComponent>()->TreasureType(), TreasureTypes::KEY);
    EXPECT_EQ(Object(0, 0, 0)->GetComponent<TreasureComponent>()->ClipName(), "key");
    struct Case {
        int c;
        DoorTypes type;
        std::vector<std::pair<engine::Vector2, engine::Vector2>> colliders;
    };
    // Each pair is a collider's offset and size, in the order the door's components are returned.
    // A horizontal door has one box of 1 by 1, a vertical door two boxes of half height, and a
    // door of type Both has none.
    const Case cases[] = {
        {1, DoorTypes::Horizontal, {{{0, 0}, {1, 1}}}},
        {2, DoorTypes::Vertical, {{{0, 0.25f}, {1, 0.5f}}, {{0, -0.25f}, {0.5f, 0.5f}}}},
        {3, DoorTypes::Both, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        GameObject* obj = Object(0, 0, c.c);
        ASSERT_NE(obj, nullptr);
        auto* door = obj->GetComponent<DoorComponent>();
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->DoorType(), c.type);
        EXPECT_EQ(door->ClipName(), "dooropen"); // the door's own clip name
        EXPECT_EQ(door->getClipName(), "");      // the entity record's stays empty
        EXPECT_EQ(door->Rules(), controller);
        auto boxes = obj->GetComponents<engine::BoxCollider2D>();
        ASSERT_EQ(boxes.size(), c.colliders.size());
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->offset(), c.colliders[i].first);
            EXPECT_EQ(boxes[i]->size(), c.colliders[i].second);
            EXPECT_FALSE(boxes[i]->isTrigger());
        }
    }
}

TEST_F(LevelBuilderTest, GeneratorsTakeTheirDefinitionAndTheirLevelPicture) {
    // Set before Build, because the generators are expected to carry the mode that the game has
    // when they are built.
    controller->Game().Mode = ModeType::Debug;
    engine::LogCapture log;
    Build(5, 1, {{6, {"3|24,3|25,3|28,3|31,3|22"}}});
    struct Case {
        int c;
        GeneratorTypes type;
        int level;
        const char* sheet;
        const char* sprite;
    };
    // The three generators with a level above 0 take their sprite from the sheet "items". The one
    // at level 0 takes it from arcade/items, where cell 25 shows Cell27 and not Cell25.
    const Case cases[] = {
        {0, GeneratorTypes::GHOST, 3, "items", "Cell33"},
        {1, GeneratorTypes::GRUNT, 0, "arcade/items", "Cell27"}, // level 0: the alternative tile stays
        {2, GeneratorTypes::DEMON, 1, "items", "Cell38"},
        {3, GeneratorTypes::SORCERER, 2, "items", "Cell37"}, // the level picture wins over the alternative
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c);
        GameObject* obj = Object(0, 0, c.c);
        ASSERT_NE(obj, nullptr);
        auto* g = obj->GetComponent<GeneratorComponent>();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GeneratorType(), c.type);
        EXPECT_EQ(g->Level(), c.level);
        EXPECT_EQ(g->Mode(), ModeType::Debug);
        EXPECT_EQ(g->Rules(), controller);
        auto expected = SheetSprite(c.sheet, c.sprite);
        // Without this check a wrong sheet or sprite name in the table could give null on both
        // sides, and the comparison below would pass with no picture at all.
        ASSERT_TRUE(expected);
        EXPECT_EQ(SpriteOf(obj), expected);
    }
    auto* ghost = Object(0, 0, 0)->GetComponent<GeneratorComponent>();
    EXPECT_EQ(ghost->Health(), 30);
    EXPECT_EQ(ghost->FullHealth(), 30);
    EXPECT_EQ(ghost->Max(), 4);
    EXPECT_EQ(ghost->Count(), 0);
    EXPECT_EQ(ghost->ThinkingRate(), 0.5f);
    EXPECT_EQ(ghost->TravelingRate(), 0.25f);
    EXPECT_EQ(ghost->RegenerationRate(), 3);
    EXPECT_EQ(ghost->RegenerationSeconds(), 3); // the first release one full period after the start
    EXPECT_FALSE(ghost->IsRegenerating());
    EXPECT_EQ(controller->levelChanges.size(), 3u);
    // No definition for cell 22: one line and no object.
    EXPECT_EQ(Object(0, 0, 4), nullptr);
    EXPECT_TRUE(log.Contains("Cannot find generator cellnumber22"));
}

TEST_F(LevelBuilderTest, BreakableWallsHaveShadowsAwayFromTheTopRowAndTheLastColumn) {
    // The map has eight rows but seven row texts, so the last row holds no cells. Row 1 puts walls
    // in columns 1, 2 and 3 of a map four wide, to try the right edge.
    Build(4, 8, {{2, {",2|56", ",2|53,2|56,2|56", ",2|54", ",2|55", ",2|56", ",2|63", ",2|11"}}});
    struct Case {
        int r, c;
        std::vector<std::string> shadows;
    };
    // An entry such as 7@1,0 is a shadow's number and its offset from the wall. With y pointing
    // up, 0,1 is the cell above, 1,1 the one above right and 1,0 the one to the right. The wall's
    // own cell picks the set: 53 gives one shadow, 56 three and 11 none. The walls 56 at (1, 2)
    // and (4, 1) get the same three, although the first has another wall to its right.
    const Case cases[] = {
        {0, 1, {}}, // row 0
        {1, 1, {"7@1,0"}},
        {1, 2, {"5@0,1", "3@1,1", "4@1,0"}}, // column W - 2
        {1, 3, {}},                          // the last column
        {2, 1, {"5@0,1"}},
        {3, 1, {"2@0,1"}},
        {4, 1, {"5@0,1", "3@1,1", "4@1,0"}},
        {5, 1, {"2@0,1", "3@1,1", "4@1,0"}},
        {6, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.r) + "," + std::to_string(c.c));
        GameObject* wall = Object(0, c.r, c.c);
        ASSERT_NE(wall, nullptr);
        EXPECT_EQ(ShadowsOf(wall), c.shadows);
        // Shadows are children of their wall, so the offset must add up in the world: the wall at
        // row 1, column 2 lies at (2, -1), and its shadow with offset (1, 1) at (3, 0).
        for (GameObject* shadow : wall->children())
            EXPECT_EQ(shadow->transform().position(),
                      wall->transform().position() + shadow->transform().localPosition());
    }
}

TEST_F(LevelBuilderTest, WallsTakeTheirSortingLayerFromTheirLevelLayer) {
    Build(2, 1, {{1, {"1|5,2|53"}}, {2, {"1|5,2|53"}}, {6, {"1|5,2|53"}}});
    // Looked up by layer index; the ids behind it are 1, 2 and 6. A plain and a breakable wall on
    // the same layer get the same name, so the kind of wall plays no part.
    const char* expected[] = {"Background", "Breakable", "Foreground"};
    for (int layer = 0; layer < 3; ++layer)
        for (int c = 0; c < 2; ++c)
            EXPECT_EQ(Object(layer, 0, c)->GetComponent<engine::SpriteRenderer>()->sortingLayerName(),
                      expected[layer])
                << layer << "," << c;
}

TEST_F(LevelBuilderTest, CellsOfAlternatingTilesetsUseTheirOwnSheets) {
    // The tileset changes at each step (2, 3, 2, 1), so a sheet carried over from the cell before
    // would show up as a wrong sprite. The second cell of tileset 2 checks the way back.
    Build(4, 1, {{6, {"2|53,3|6,2|54,1|20"}}});
    EXPECT_EQ(SpriteOf(Object(0, 0, 0)), SheetSprite("arcade/breakable", "Cell53"));
    EXPECT_EQ(SpriteOf(Object(0, 0, 1)), SheetSprite("arcade/items", "Cell6"));
    EXPECT_EQ(SpriteOf(Object(0, 0, 2)), SheetSprite("arcade/breakable", "Cell54"));
    // The floor is a tile of the floor layer, with the sheet of its own tileset too.
    const engine::TileLayer* floors = controller->Builder().FloorLayer(0);
    ASSERT_NE(floors, nullptr);
    EXPECT_EQ(floors->SpriteAt(0, 3), SheetSprite("arcade/walls", "Cell20"));
}

TEST_F(LevelBuilderTest, EnemyAndPlayerCellsGoToTheActorsAndKeepNoObject) {
    // The hero's type comes from the game and not from cell 21, so it has to be set before the
    // build asks for the hero.
    controller->Game().HeroType = HeroTypes::Elf;
    Build(3, 2, {{6, {"3|41,,3|45", ",3|21"}}});
    ASSERT_EQ(controller->monsters.size(), 2u);
    const int ids[] = {41, 45};
    const Vector3 at[] = {{0, 0, 0}, {2, 0, 0}};
    for (int i = 0; i < 2; ++i) {
        const auto& m = controller->monsters[static_cast<size_t>(i)];
        // A monster from a map cell is asked for with type None, no generator and level 0. The
        // cell id is what tells the two requests apart by kind.
        EXPECT_EQ(m.type, MonsterTypes::None);
        EXPECT_EQ(m.position, at[i]);
        EXPECT_GE(ToInt(m.direction), 1);
        EXPECT_LE(ToInt(m.direction), 8);
        EXPECT_EQ(m.generator, nullptr);
        EXPECT_EQ(m.level, 0);
        EXPECT_EQ(m.cellId, ids[i]);
    }
    ASSERT_EQ(controller->heroes.size(), 1u);
    EXPECT_EQ(controller->heroes[0].type, HeroTypes::Elf);
    EXPECT_EQ(controller->heroes[0].location, Vector3(1, -1, 0));
    EXPECT_EQ(Object(0, 0, 0), nullptr);
    EXPECT_EQ(Object(0, 0, 2), nullptr);
    EXPECT_EQ(Object(0, 1, 1), nullptr);
    EXPECT_TRUE(controllerObject->children().empty());
}

TEST_F(LevelBuilderTest, RandomDirectionsOfEnemyCellsCoverAllEight) {
    std::string row;
    for (int c = 0; c < 64; ++c)
        row += (c ? ",3|41" : "3|41");
    Build(64, 1, {{6, {row}}});
    std::set<int> seen;
    for (const auto& m : controller->monsters)
        seen.insert(ToInt(m.direction));
    // Comparing whole sets checks both ways: each direction from 1 to 8 turns up among the 64
    // draws, and no value outside that range does.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(LevelBuilderTest, FaultyCellsAreSkippedAndTheBuildGoesOn) {
    assets.Remove("Prefabs/Objects/Cider.prefab");
    engine::LogCapture log;
    Build(6, 1, {{6, {"3|99,9|5,3|7,4|30,4|31,3|8"}}});
    // The list is compared whole and in order. The cider in column 2 gives the last line, so the
    // cells in columns 3 and 4 are dropped without a message, and the food in column 5 shows that
    // the build went on past them.
    const std::vector<std::string> expected = {"Tileset source is arcade/items", "Cell id is 99",
                                               "mCellItem is null",
                                               "Filename=Prefabs/Objects/Cider may not exist"};
    EXPECT_EQ(log.Lines(), expected);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Object(0, 0, c), nullptr) << c; // also the amulet and the roleless cell
    EXPECT_NE(Object(0, 0, 5), nullptr);
    EXPECT_EQ(controllerObject->children().size(), 1u);
}

TEST_F(LevelBuilderTest, DoorsNeedTheirDefinitionAndTheDoorSound) {
    // A rewritten project file takes effect with the next LoadProject, so each write is followed
    // by a load. This list defines door 14 and leaves out 15.
    assets.Write("Nodes/Doors.xml",
                 "<doors><door><tilenumber>14</tilenumber><doortypeid>1</doortypeid></door></doors>");
    ASSERT_TRUE(controller->LoadProject());
    {
        engine::LogCapture log;
        Build(2, 1, {{6, {"3|14,3|15"}}});
        EXPECT_NE(Object(0, 0, 0), nullptr);
        EXPECT_EQ(Object(0, 0, 1), nullptr); // no definition for 15
        EXPECT_TRUE(log.Lines().empty());
    }
    // Doors.xml keeps its one entry from above, so door 14 still has its definition, and the
    // missing sound is what stops it. A pickup does not need its sound: it is built with an empty
    // clip name, and neither case writes to the log.
    assets.Write("Nodes/Sounds.xml",
                 "<sounds><sound><celltype>8</celltype><clip>key</clip></sound></sounds>");
    ASSERT_TRUE(controller->LoadProject());
    engine::LogCapture log;
    Build(3, 1, {{6, {"3|14,3|5,3|8"}}});
    EXPECT_EQ(Object(0, 0, 0), nullptr);                                           // no door sound
    EXPECT_EQ(Object(0, 0, 1)->GetComponent<TreasureComponent>()->ClipName(), ""); // built without a clip
    EXPECT_EQ(Object(0, 0, 2)->GetComponent<TreasureComponent>()->ClipName(), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LevelBuilderTest, IsTileEmptyLooksThroughEveryLayerOfTheRange) {
    Build(3, 2, {{1, {"1|20,1|20,1|20"}}, {6, {",3|6,3|1"}}});
    struct Case {
        int first, last, r, c;
        bool empty;
    };
    // The range is of layer indexes with both ends included: 0 to 1 at (0, 1) sees the key on
    // index 1, while 0 to 0 does not. Inside the map a missing cell or a missing layer counts as
    // empty. A place outside the map is reported as not empty, here row -1, column 3 of a map
    // three wide and row 2 of a map two high.
    const Case cases[] = {
        {0, 1, 0, 0, true},                       // a floor and nothing
        {0, 1, 0, 1, false},                      // a key
        {0, 0, 0, 1, true},                       // the key's layer is not looked at
        {1, 1, 0, 1, false},  {0, 1, 0, 2, true}, // an exit keeps no object in its cell
        {0, 1, 1, 0, true},                       // no cell at all
        {0, 5, 1, 0, true},                       // layers that do not exist hold nothing
        {0, 1, -1, 0, false},                     // outside the map
        {0, 1, 0, 3, false},  {0, 1, 2, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controller->Builder().IsTileEmpty(c.first, c.last, c.r, c.c), c.empty)
            << c.first << ".." << c.last << " at " << c.r << "," << c.c;
    // Once the key's object is gone the cell is empty again.
    GameObject::Destroy(Object(1, 0, 1));
    EXPECT_FALSE(controller->Builder().IsTileEmpty(0, 1, 0, 1)); // until the end of the frame
    engine::Engine::Current().Frame(0);
    EXPECT_TRUE(controller->Builder().IsTileEmpty(0, 1, 0, 1));
}

TEST_F(LevelBuilderTest, ClearingALevelDestroysTheFieldButNotTheHero) {
    ASSERT_TRUE(controller->LoadLevel("level2"));
    // The hero is created without a parent, so it is not in the child count taken next, and
    // clearing the field must leave it in the scene.
    auto* hero = GameObject::Create("Herowarrior");
    hero->tag("Hero");
    const size_t built = controllerObject->children().size();
    EXPECT_GT(built, 100u);
    ASSERT_NE(controller->Builder().FloorLayer(0), nullptr);
    GameObject* someWall = Object(0, 0, 0);
    ASSERT_NE(someWall, nullptr);
    controller->Builder().ClearLevel();
    EXPECT_NE(Object(0, 0, 0), nullptr); // still readable until the end of the frame
    engine::Engine::Current().Frame(0);
    EXPECT_TRUE(controllerObject->children().empty());
    EXPECT_EQ(Object(0, 0, 0), nullptr);
    EXPECT_EQ(controller->Builder().FloorLayer(0), nullptr); // the floors went with the field
    EXPECT_EQ(GameObject::Find("Herowarrior"), hero);
    EXPECT_EQ(GameObject::Find("Scene Manager"), controllerObject);
    // The next level builds into the same controller.
    ASSERT_TRUE(controller->LoadLevel("level2"));
    // An equal count shows that nothing of the first build was left over and nothing was built
    // twice. The frame above had to run first, or the destroyed objects would still be among the
    // children.
    EXPECT_EQ(controllerObject->children().size(), built);
}

TEST_F(LevelBuilderTest, DefineEntityAndAddShadowReportMissingTemplates) {
    engine::LogCapture log;
    // Without a template there is nothing to copy: DefineEntity logs one line and returns null,
    // and AddShadow logs one line and adds no child. The last argument decides whether the copy
    // goes under the given parent, true here and false for the loose wall below.
    EXPECT_EQ(controller->Builder().DefineEntity(nullptr, controllerObject, "Prefabs/Objects/Nothing", "X",
                                                 {1, 2, 0}, "Cell1", true),
              nullptr);
    controller->Builder().AddShadow(controllerObject, "Prefabs/Objects/Shadows/Large/Shadow9", "Shadow",
                                    {1, 0, 0});
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Filename=Prefabs/Objects/Nothing may not exist",
                                        "Filename=Prefabs/Objects/Shadows/Large/Shadow9 may not exist"}));
    EXPECT_TRUE(controllerObject->children().empty());
    // Without a parent the copy stays a root object at its world position; a sheet without the
    // sprite leaves the renderer empty.
    auto sheet = engine::SpriteSheet::LoadAll("Sprite Sheets/arcade/walls");
    GameObject* loose = controller->Builder().DefineEntity(&sheet, controllerObject, "Prefabs/Objects/Wall",
                                                           "Loose", {3, -4, 0}, "Cell99", false);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->parent(), nullptr);
    EXPECT_EQ(loose->name(), "Loose");
    EXPECT_EQ(loose->transform().position(), Vector3(3, -4, 0));
    EXPECT_EQ(SpriteOf(loose), nullptr);
    // Layer id 0 gets the same name that id 6 gives to walls, while ids 1 and 2 have names of
    // their own.
    EXPECT_EQ(murkhold::LevelBuilder::SetSortingLayer(0), "Foreground");
}

TEST_F(LevelBuilderTest, ACellNamedWithoutANumberIsLeftOutAlone) {
    // A fault of the project file: the key's tileset cell has lost the number in its name.
    for (murkhold::TileSetItem& tileset : controller->Game().Definitions->tilesets)
        for (murkhold::TileSetCellItem& cell : tileset.Cells)
            if (tileset.id == 3 && cell.cellid == 6) cell.name = "Key";
    engine::LogCapture log;
    Build(3, 1, {{1, {"1|5,1|20,1|5"}}, {6, {"3|6,3|8"}}});
    EXPECT_TRUE(log.Contains("cell name \"Key\" holds no number"));
    EXPECT_EQ(Object(1, 0, 0), nullptr); // the key alone is missing
    EXPECT_NE(Object(1, 0, 1), nullptr);
    EXPECT_NE(Object(0, 0, 2), nullptr); // the rest of the level is built, the walls of its first layer too
    // CellNameFaults finds the same fault from the definitions alone, without building a level,
    // and puts the tileset and cell ids in front of the message that the build logs.
    EXPECT_EQ(murkhold::ProjectReader::CellNameFaults(controller->Game().Definitions->tilesets),
              std::vector<std::string>{"tileset 3 cell 6: cell name \"Key\" holds no number"});
}
