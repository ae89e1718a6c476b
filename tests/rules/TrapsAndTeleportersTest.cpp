#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "actors/BreakableWallComponent.h"
#include "actors/ProjectileComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TileLayer.h"
#include "rules/GameSceneFixture.h"
#include "rules/Teleporters.h"
#include "world/DetailComponent.h"
#include "world/LevelBuilder.h"

using namespace gametest;

namespace {

class TrapsTest : public GameSceneTest {};

// Objects the rules put on the field for a moment: the teleport shimmer and the trap dust.
int Effects() {
    int n = 0;
    for (engine::GameObject* obj : engine::GameObject::FindGameObjectsWithTag("Explosion"))
        n += obj->name() == "Effect" && !obj->destroyed() ? 1 : 0;
    return n;
}

class TeleportersTest : public GameSceneTest {
public:
    // Walks the hero east until it is more than a cell from where it started (or time runs out).
    bool WalkEastUntilMoved(float seconds) {
        const engine::Vector3 start = hero()->transform().position();
        engine::VirtualStick::Hold({1, 0});
        const bool moved = RunUntil(
            [&] {
                const engine::Vector3 p = hero()->transform().position();
                return std::abs(p.x - start.x) + std::abs(p.y - start.y) > 3;
            },
            seconds);
        engine::VirtualStick::Release();
        return moved;
    }
};

} // namespace

TEST_F(TrapsTest, StepOnAPlateAndTheMazeIsRewritten) {
    WriteLevel(1, "Plates",
               {
                   "##########",
                   "#@..^^..~#",
                   "#........#",
                   "#.....#..#",
                   "#........#",
                   "########~#",
               });
    // Plates in cells 15 and 16 (row 1, columns 4 and 5). Walls of tile 7 over row 2, columns 1 to
    // 3; the wall at (3,6) deleted; a vertical run of breakable walls over column 8, rows 2 to 4,
    // with nothing above or below it.
    WriteTraps(1, "<trap><cellnumbers>15,16</cellnumbers><tasks>"
                  "<task><tasktype>2</tasktype><cellnumbers>22-24</cellnumbers><layerindex>0</layerindex>"
                  "<tilesetid>1</tilesetid><celltype>2</celltype><tilenumber>7</tilenumber></task>"
                  "<task><tasktype>1</tasktype><cellnumbers>37</cellnumbers><layerindex>0</layerindex></task>"
                  "<task><tasktype>2</tasktype><cellnumbers>29,39,49</cellnumbers><layerindex>0</layerindex>"
                  "<tilesetid>2</tilesetid><celltype>3</celltype><tilenumber>53</tilenumber></task>"
                  "</tasks></trap>");
    StartGame(1);
    Play();
    ASSERT_NE(CellComponent<murkhold::TrapComponent>(4, 1, 4), nullptr);

    engine::VirtualStick::Hold({1, 0});
    ASSERT_TRUE(RunUntil([&] { return CellObject(4, 1, 5) == nullptr; }, 3));
    engine::VirtualStick::Release();
    Frame();

    // Both plates went, not only the one touched.
    EXPECT_EQ(CellObject(4, 1, 4), nullptr);
    auto tile = [&](int r, int c) {
        const auto* d = CellComponent<murkhold::DetailComponent>(1, r, c);
        return d ? std::to_string(static_cast<int>(d->CellType())) + "/" + std::to_string(d->TileNumber())
                 : "none";
    };
    EXPECT_EQ(tile(2, 1), "2/7");
    EXPECT_EQ(tile(2, 3), "2/7");
    EXPECT_EQ(tile(3, 6), "none");
    // Shaped by the neighbours as the firing went: 12 at the top, 53, 11 at the bottom.
    EXPECT_EQ(tile(2, 8), "3/12");
    EXPECT_EQ(tile(3, 8), "3/53");
    EXPECT_EQ(tile(4, 8), "3/11");
    EXPECT_TRUE(IsPlaying("traprumble"));
    EXPECT_GT(Effects(), 0);
}

// Floors are tiles of a floor layer, not objects: a trap's task finds them, takes them out and puts
// them in as it does objects, and a floor it replaced still lies under what it built.
TEST_F(TrapsTest, ATrapRewritesTheFloorLayerAndAShotWallLeavesItsFloor) {
    WriteLevel(1, "Floors",
               {
                   "#########",
                   "#@..^...#",
                   "#.......#",
                   "#########",
               });
    // The plate is cell 14 (row 1, column 4). Floor (2,6) becomes a lone breakable wall (63); the
    // wall at (0,5) becomes floor 21; the floor at (2,2) is deleted; (2,1) is updated to floor 22.
    WriteTraps(1, "<trap><cellnumbers>14</cellnumbers><tasks>"
                  "<task><tasktype>2</tasktype><cellnumbers>25</cellnumbers><layerindex>0</layerindex>"
                  "<tilesetid>2</tilesetid><celltype>3</celltype><tilenumber>63</tilenumber></task>"
                  "<task><tasktype>2</tasktype><cellnumbers>6</cellnumbers><layerindex>0</layerindex>"
                  "<tilesetid>1</tilesetid><celltype>1</celltype><tilenumber>21</tilenumber></task>"
                  "<task><tasktype>1</tasktype><cellnumbers>21</cellnumbers><layerindex>0</layerindex></task>"
                  "<task><tasktype>2</tasktype><cellnumbers>20</cellnumbers><layerindex>0</layerindex>"
                  "<tilesetid>1</tilesetid><celltype>1</celltype><tilenumber>22</tilenumber></task>"
                  "</tasks></trap>");
    // Drawn as the game draws headless, to look at the cells' pixels.
    auto target = engine::Renderer::CreateOffscreen(1920, 1080);
    engine::Renderer::SetCurrent(target.get());
    struct Unset {
        ~Unset() { engine::Renderer::SetCurrent(nullptr); }
    } unset;
    // The top-left art pixel of a cell (16 a cell) in the last frame drawn: a breakable wall's
    // ragged outline leaves it open.
    auto pixel = [&](int r, int c) {
        const engine::Camera* camera = engine::Camera::main();
        const float inset = 0.5f - 0.5f / 16;
        const engine::Vector3 at =
            camera->WorldToScreenPoint({static_cast<float>(c) - inset, static_cast<float>(-r) + inset, 0});
        const std::vector<std::uint32_t> pixels = target->ReadPixels();
        const int x = static_cast<int>(at.x), y = 1080 - 1 - static_cast<int>(at.y);
        return pixels[static_cast<std::size_t>(y) * 1920 + static_cast<std::size_t>(x)] & 0xffffffu;
    };
    StartGame(1);
    Play();
    murkhold::LevelBuilder& builder = controller->Builder();
    using Floor = murkhold::LevelBuilder::BuiltTile;
    const std::optional<Floor> stone = Floor{1, 20};
    EXPECT_EQ(builder.FloorAt(0, 2, 6), stone);
    EXPECT_EQ(CellObject(1, 2, 6), nullptr);
    EXPECT_NE(CellObject(1, 0, 5), nullptr);
    EXPECT_FALSE(builder.HasFloor(0, 0, 5));

    engine::VirtualStick::Hold({1, 0});
    ASSERT_TRUE(RunUntil([&] { return CellObject(4, 1, 4) == nullptr; }, 3));
    engine::VirtualStick::Release();
    Frame();

    struct Case {
        const char* what;
        int r, c;
        std::optional<Floor> floor; // what the rules' floor layer holds
        bool object;
        bool drawn; // a floor picture in the cell (of the floor layer or the remains)
    };
    const Case cases[] = {
        {"floor to breakable wall", 2, 6, std::nullopt, true, true},
        {"wall to floor", 0, 5, Floor{1, 21}, false, true},
        {"floor deleted", 2, 2, std::nullopt, false, true},
        {"floor to another floor", 2, 1, Floor{1, 22}, false, true},
        {"untouched", 2, 3, stone, false, true},
    };
    const engine::GameObject* remainsObject = engine::GameObject::Find("Floor remains - L0");
    ASSERT_NE(remainsObject, nullptr);
    const auto* remains = remainsObject->GetComponent<engine::TileLayer>();
    ASSERT_NE(remains, nullptr);
    const engine::TileLayer* floors = builder.FloorLayer(0);
    ASSERT_NE(floors, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(builder.FloorAt(0, c.r, c.c), c.floor);
        EXPECT_EQ(CellObject(1, c.r, c.c) != nullptr, c.object);
        EXPECT_EQ(floors->HasTile(c.r, c.c) || remains->HasTile(c.r, c.c), c.drawn);
    }
    auto* wall = CellComponent<murkhold::BreakableWallComponent>(1, 2, 6);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(remains->SpriteAt(2, 6), engine::SpriteSheet::Load("Sprite Sheets/arcade/walls", "Cell20"));
    // The wall's ragged corner shows the floor it was built on, as a floor two cells west shows.
    const std::uint32_t stoneCorner = pixel(2, 4);
    EXPECT_NE(stoneCorner, 0u);
    EXPECT_EQ(pixel(2, 6), stoneCorner);
    // The wall the trap built is shot away: the cell holds nothing for the rules, and the floor it
    // replaced shows again.
    auto* shotObject = engine::GameObject::Create("Hero Projectile");
    shotObject->tag("Bullet");
    shotObject->transform().position({6, -2, 0});
    auto* shot = shotObject->AddComponent<murkhold::ProjectileComponent>();
    shot->ParentType(murkhold::ParentTypes::Hero);
    shot->Initialise(controller);
    shot->Damage(static_cast<int>(wall->Health()) + 1);
    controller->Combat().Projectile_Collision(shot, &wall->gameObject());
    Frame();
    EXPECT_EQ(CellObject(1, 2, 6), nullptr);
    EXPECT_FALSE(builder.HasFloor(0, 2, 6));
    EXPECT_TRUE(remains->HasTile(2, 6));
    Frame();
    EXPECT_EQ(pixel(2, 6), pixel(2, 4)); // the floor, not a hole
}

TEST_F(TeleportersTest, TheHeroLandsBesideTheOtherTeleporterAndStaysThere) {
    WriteLevel(1, "Halls",
               {
                   "##########",
                   "#@.*#....#",
                   "#...#.*..#",
                   "#...#...>#",
                   "##########",
               });
    engine::Random::Seed(5);
    StartGame(1);
    Play();
    ASSERT_TRUE(WalkEastUntilMoved(3));
    const engine::Vector3 landed = hero()->transform().position();
    // One unit from the teleporter at (2,6), on one of its four sides.
    EXPECT_NEAR(std::abs(landed.x - 6) + std::abs(landed.y + 2), 1.0f, 0.05f);
    EXPECT_TRUE(IsPlaying("teleport"));
    EXPECT_EQ(Effects(), 2); // at both ends
    // The hero's body went with it: a few steps later it is still in the east hall.
    Run(0.5f);
    EXPECT_GT(hero()->transform().position().x, 4.5f);
}

TEST_F(TeleportersTest, WithSeveralTheNearestTakesTheHeroFacingTheWayItCame) {
    WriteLevel(1, "Three",
               {
                   "###############",
                   "#@.*.#..#..#.*#",
                   "#....#..*.>#..#",
                   "#....#..#..#..#",
                   "###############",
               });
    StartGame(1);
    Play();
    // Walking east into (1,3): the nearest is (2,8), and east of it lies the exit's room.
    ASSERT_TRUE(WalkEastUntilMoved(3));
    const engine::Vector3 landed = hero()->transform().position();
    EXPECT_NEAR(landed.x, 9, 0.05f);
    EXPECT_NEAR(landed.y, -2, 0.05f);
}

TEST_F(TeleportersTest, ATargetWithNoFreeSideLeavesTheHeroWhereItIs) {
    WriteLevel(1, "Boxed",
               {
                   "#########",
                   "#@.*#####",
                   "#...##*##",
                   "#...#####",
                   "#########",
               });
    StartGame(1);
    Play();
    engine::VirtualStick::Hold({1, 0});
    Run(1.5f);
    engine::VirtualStick::Release();
    const engine::Vector3 p = hero()->transform().position();
    EXPECT_LT(p.x, 3); // pressed against the teleporter, never moved away
    EXPECT_FALSE(IsPlaying("teleport"));

    // The named helpers of the rule: the boxed target has no valid side.
    Scenes::GameScene::Teleporters& rule = controller->Teleporters();
    engine::GameObject* boxed = CellObject(6, 2, 6);
    ASSERT_NE(boxed, nullptr);
    engine::Vector3 movement{9, 9, 9};
    for (auto d : {murkhold::DirectionTypes::North, murkhold::DirectionTypes::East,
                   murkhold::DirectionTypes::South, murkhold::DirectionTypes::West})
        EXPECT_FALSE(rule.IsValidTeleporterMovement(boxed, d, movement));
    EXPECT_EQ(movement.x, 0);
    engine::GameObject* open = CellObject(6, 1, 3);
    EXPECT_TRUE(rule.IsValidTeleporterMovement(open, murkhold::DirectionTypes::South, movement));
    EXPECT_EQ(movement.y, -1); // south is -y in the world, +1 row in the grid
}
