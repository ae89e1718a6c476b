/*
 * Checks the direction arithmetic in Bearings and DirectionItem: from an offset to a bearing and
 * one of eight sectors, and from a sector to steps, probe lines, edge offsets and candidate lists.
 * Bearings run clockwise in degrees, with north at 360, east at 90, south at 180 and west at 270.
 * Most tests are tables of inputs with expected results; the last two place colliders in the scene
 * and cast lines at them. The fixture resets the engine after each test, so objects created in one
 * do not block the lines of another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "geometry/Bearings.h"
#include "geometry/DirectionItem.h"
#include "geometry/LocationComponent.h"

using namespace murkhold;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using D = DirectionTypes;

namespace {

class GeometryTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, so debug mode, which two tests switch on,
    // cannot leak into the next one.
    void TearDown() override {
        engine::Debug::SetDebugMode(false);
        engine::Engine::Current().Reset();
    }

    // The 2 x 1 box at (10, 5), its renderer found.
    LocationComponent* Box() {
        auto* go = GameObject::Create("Box");
        go->transform().position({10, 5, 0});
        // 32 x 16 pixels become 2 x 1 world units, which is 16 pixels to the unit.
        go->AddComponent<engine::SpriteRenderer>()->sprite(SolidSprite(engine::Color::white(), 32, 16));
        auto* box = go->AddComponent<LocationComponent>();
        // The component needs a frame to pick up the renderer; the box measurements the probe
        // tests rely on come after it.
        engine::Engine::Current().Frame(1.0f / 60);
        return box;
    }
    // The tag serves as the object's name too. The collider keeps its default size, centred on the
    // given point.
    GameObject* Solid(const char* tag, Vector2 at, const char* layer = "Default") {
        auto* go = GameObject::Create(tag);
        go->tag(tag);
        go->layer(engine::Layers::NameToLayer(layer));
        go->transform().position({at.x, at.y, 0});
        go->AddComponent<engine::BoxCollider2D>();
        return go;
    }
};

} // namespace

TEST_F(GeometryTest, BearingsAndSectorsOfTargetsAroundTheCentre) {
    struct Case {
        Vector3 target;
        D sector;
        double angle;
    };
    // Straight up yields 360 and not 0, and a target on the very same spot counts as East at 90.
    // The last row lies atan(1/100) = 0.5729 degrees either side of north, which is where the
    // bearing wraps round.
    const Case cases[] = {
        {{0, 5}, D::North, 360},       {{5, 0}, D::East, 90},           {{0, -5}, D::South, 180},
        {{-5, 0}, D::West, 270},       {{5, 5}, D::NorthEast, 45},      {{5, -5}, D::SouthEast, 135},
        {{-5, -5}, D::SouthWest, 225}, {{-5, 5}, D::NorthWest, 315},    {{0, 0}, D::East, 90},
        {{1, 100}, D::North, 0.5729},  {{-1, 100}, D::North, 359.4270},
    };
    for (const Case& c : cases) {
        Direction d = Bearings::DirectionToTarget({0, 0, 7}, c.target);
        EXPECT_EQ(d.DirectionType, c.sector) << c.target.x << "," << c.target.y;
        // The index is the integer value of the sector, so the two can stand in for each other.
        EXPECT_EQ(d.Index, ToInt(c.sector));
        EXPECT_NEAR(d.Angle, c.angle, 1e-3) << c.target.x << "," << c.target.y;
    }
    // Seen from elsewhere: only the difference counts, z plays no part.
    EXPECT_EQ(Bearings::DirectionToTarget({3, -2, 0}, {3, 4, -9}).DirectionType, D::North);
}

TEST_F(GeometryTest, SectorBoundsBelongToTheSectorBelowThem) {
    struct Case {
        double bearing;
        D sector;
    };
    // Large enough to be kept when added to a double of a few hundred, small enough to test only
    // the bound itself.
    const double up = 1e-9;
    // Each sector is 45 degrees wide and includes its upper bound: 23 is still North, and the
    // smallest step beyond it is NorthEast. North is split by the wrap, from just above 338 to 360
    // and from 0 to 23. A bearing that is not a number compares with nothing and gives None.
    const Case cases[] = {
        {23, D::North},
        {23 + up, D::NorthEast},
        {68, D::NorthEast},
        {68 + up, D::East},
        {113, D::East},
        {113 + up, D::SouthEast},
        {158, D::SouthEast},
        {158 + up, D::South},
        {203, D::South},
        {203 + up, D::SouthWest},
        {248, D::SouthWest},
        {248 + up, D::West},
        {293, D::West},
        {293 + up, D::NorthWest},
        {338, D::NorthWest},
        {338 + up, D::North},
        {360, D::North},
        {0.001, D::North},
        {std::numeric_limits<double>::quiet_NaN(), D::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bearings::SectorOf(c.bearing), c.sector) << c.bearing;
}

TEST_F(GeometryTest, CandidateDirectionsForEachSectorEndWithTheCurrentDirection) {
    auto* source = GameObject::Create("Monster");
    source->transform().position({4, 4, 0});
    auto* target = GameObject::Create("Hero");
    struct Case {
        Vector2 offset;
        D sector;
        std::vector<D> list;
    };
    // Each list starts with the sector of the target, then its two neighbours at 45 degrees, then
    // the two directions at 90 degrees. The order matters, since the vectors are compared element
    // by element.
    const Case cases[] = {
        {{0, 3}, D::North, {D::North, D::NorthWest, D::NorthEast, D::West, D::East}},
        {{3, 3}, D::NorthEast, {D::NorthEast, D::East, D::North, D::NorthWest, D::SouthEast}},
        {{3, 0}, D::East, {D::East, D::NorthEast, D::SouthEast, D::North, D::South}},
        {{3, -3}, D::SouthEast, {D::SouthEast, D::East, D::South, D::SouthWest, D::NorthEast}},
        {{0, -3}, D::South, {D::South, D::SouthWest, D::SouthEast, D::West, D::East}},
        {{-3, -3}, D::SouthWest, {D::SouthWest, D::West, D::South, D::NorthWest, D::SouthEast}},
        {{-3, 0}, D::West, {D::West, D::NorthWest, D::SouthWest, D::North, D::South}},
        {{-3, 3}, D::NorthWest, {D::NorthWest, D::West, D::North, D::NorthEast, D::SouthWest}},
    };
    for (const Case& c : cases) {
        target->transform().position({4 + c.offset.x, 4 + c.offset.y, 0});
        // East is already in several of the lists and None is in no list; both must come out as
        // the sixth entry.
        for (D current : {D::East, D::None}) {
            // Reset for each call, so the check below proves that the sector was written by this
            // call and not left from the last one.
            D cd = D::None;
            std::vector<D> got = Bearings::CalculateDirections(*source, *target, 99, current, cd);
            std::vector<D> expected = c.list;
            expected.push_back(current); // appended even when it is in the list already
            EXPECT_EQ(got, expected) << ToInt(c.sector);
            EXPECT_EQ(cd, c.sector);
        }
    }
}

TEST_F(GeometryTest, ProbeLinesStartAtTheCentreAndEndOutsideTheBoxTowardsTheStep) {
    LocationComponent* box = Box(); // BottomRight (11, 4.5), TopLeft (9, 5.5)
    struct Case {
        D direction;
        Vector2 end; // speed 2, timestep 0.5: a step of 1
    };
    // The end is the centre plus half the box plus the step along each axis used. For NorthEast
    // that is (10 + 1 + 1, 5 + 0.5 + 1) = (12, 6.5); for North only y changes.
    const Case ends[] = {
        {D::North, {10, 6.5f}}, {D::NorthEast, {12, 6.5f}}, {D::East, {12, 5}}, {D::SouthEast, {12, 3.5f}},
        {D::South, {10, 3.5f}}, {D::SouthWest, {8, 3.5f}},  {D::West, {8, 5}},  {D::NorthWest, {8, 6.5f}},
    };
    for (const Case& c : ends)
        EXPECT_EQ(Bearings::DirectionToLocationVector(c.direction, *box, 2, 0.5f), c.end)
            << ToInt(c.direction);
    EXPECT_EQ(Bearings::DirectionToLocationVector(D::None, *box, 2, 0.5f), Vector2());

    auto end = [&](D d) { return Bearings::DirectionToLocationVector(d, *box, 2, 0.5f); };
    // Row d - 1 belongs to direction d: the neighbour anticlockwise, the direction itself, then
    // the neighbour clockwise. The row for North therefore wraps round to NorthWest.
    const std::vector<std::vector<D>> fans = {
        {D::NorthWest, D::North, D::NorthEast}, {D::North, D::NorthEast, D::East},
        {D::NorthEast, D::East, D::SouthEast},  {D::East, D::SouthEast, D::South},
        {D::SouthEast, D::South, D::SouthWest}, {D::South, D::SouthWest, D::West},
        {D::SouthWest, D::West, D::NorthWest},  {D::West, D::NorthWest, D::North},
    };
    for (int d = 1; d <= 8; ++d) {
        std::vector<Linecast> lines = Bearings::DirectionToLinecasts(FromInt<D>(d), *box, 2, 0.5f);
        ASSERT_EQ(lines.size(), 3u) << d;
        // The fan shares one starting point, the centre of the box. Only the ends differ, and they
        // must agree with DirectionToLocationVector.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].Start, Vector2(10, 5)) << d;
            EXPECT_EQ(lines[i].End, end(fans[d - 1][i])) << d << " line " << i;
        }
    }
    EXPECT_TRUE(Bearings::DirectionToLinecasts(D::None, *box, 2, 0.5f).empty());
    // A value beyond the eight directions gives no lines, just like None.
    EXPECT_TRUE(Bearings::DirectionToLinecasts(FromInt<D>(9), *box, 2, 0.5f).empty());
}

TEST_F(GeometryTest, StepsSpeedsClassesAndEdgeOffsetsOfTheEightDirections) {
    // A step is speed times timestep, 2 * 0.5 = 1, on each axis. Diagonals are not scaled back, so
    // they are longer by the square root of 2.
    EXPECT_EQ(Bearings::DirectionVector(D::NorthEast, 2, 0.5f), Vector2(1, 1));
    EXPECT_NEAR(Bearings::DirectionVector(D::NorthEast, 2, 0.5f).magnitude(), std::sqrt(2.0f), 1e-6);
    EXPECT_EQ(Bearings::DirectionVector(D::West, 3, 0.5f), Vector2(-1.5f, 0));
    EXPECT_EQ(Bearings::DirectionVector(D::None, 3, 0.5f), Vector2());

    struct Case {
        D d;
        Vector2 speed;       // (h, v)
        const char* classes; // l r u d h v g (diagonal)
        Vector2 edge;        // of a 4 x 2 box
    };
    // The speeds are sizes without a sign: South has v = 1 and West has h = 1, so a caller must
    // take the side from the direction itself. Horizontal and vertical hold for the four straight
    // directions only; a diagonal such as NorthEast is right and up but neither of these.
    const Case cases[] = {
        {D::None, {0, 0}, "", {0, 0}},           {D::North, {0, 1}, "uv", {0, 1}},
        {D::NorthEast, {1, 1}, "rug", {2, 1}},   {D::East, {1, 0}, "rh", {2, 0}},
        {D::SouthEast, {1, 1}, "rdg", {2, -1}},  {D::South, {0, 1}, "dv", {0, -1}},
        {D::SouthWest, {1, 1}, "ldg", {-2, -1}}, {D::West, {1, 0}, "lh", {-2, 0}},
        {D::NorthWest, {1, 1}, "lug", {-2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToInt(c.d));
        // Starting from -1, a value no direction yields, shows that both outputs are written, even
        // when the result is 0.
        float h = -1, v = -1;
        Bearings::DirectionToSpeed(c.d, h, v);
        EXPECT_EQ(Vector2(h, v), c.speed);
        std::string cls = c.classes;
        auto has = [&](char k) { return cls.find(k) != std::string::npos; };
        EXPECT_EQ(Bearings::isLeft(c.d), has('l'));
        EXPECT_EQ(Bearings::isRight(c.d), has('r'));
        EXPECT_EQ(Bearings::isUp(c.d), has('u'));
        EXPECT_EQ(Bearings::isDown(c.d), has('d'));
        EXPECT_EQ(Bearings::isHorizontal(c.d), has('h'));
        EXPECT_EQ(Bearings::isVertical(c.d), has('v'));
        EXPECT_EQ(Bearings::isDiagonal(c.d), has('g'));
        // Half the box size on each axis the direction uses, with its sign: SouthEast of a 4 x 2
        // box is (2, -1).
        EXPECT_EQ(Bearings::CalculateEdgePosition(c.d, 4, 2), c.edge);
    }
}

TEST_F(GeometryTest, DirectionItemsFoldDiagonalsOntoTheHorizontal) {
    // Indexed by the direction's integer value from 0 to 8. North and South stay, and a diagonal
    // becomes East or West by its horizontal half.
    const D folded[] = {D::None, D::North, D::East, D::East, D::East, D::South, D::West, D::West, D::West};
    for (int d = 0; d <= 8; ++d) {
        DirectionItem item;
        item.DirectionType = FromInt<D>(d);
        // The table of vectors has no entry for None, so direction d sits at d - 1. None borrows
        // entry 0 here, and ToDirection must still return zero for it.
        item.MoveDirection = Bearings::Directions[static_cast<size_t>(d == 0 ? 0 : d - 1)];
        EXPECT_EQ(item.SimplifyDirection(), folded[d]) << d;
        EXPECT_EQ(item.ToDirection(), d == 0 ? Vector3() : Vector3(item.MoveDirection)) << d;
    }
}

TEST_F(GeometryTest, AProbeIsValidWhenNothingOnItsLayersIsInTheWay) {
    Solid("Wall", {3, 0}, "Walls");
    // The caller provides the buffer; room for one hit is enough to decide whether the way is
    // blocked.
    engine::RaycastHit2D hit[1];
    const unsigned walls = engine::Layers::Mask({"Walls"});
    const unsigned enemies = engine::Layers::Mask({"Enemies"});
    EXPECT_FALSE(Bearings::IsValidDirection({0, 0}, {3, 0}, ModeType::Run, hit, walls));
    EXPECT_TRUE(hit[0].collider != nullptr);
    // The same line is free when the mask leaves out the layer of the wall, so the mask decides
    // and not the geometry alone.
    EXPECT_TRUE(Bearings::IsValidDirection({0, 0}, {3, 0}, ModeType::Run, hit, enemies));
    EXPECT_TRUE(Bearings::IsValidDirection({0, 0}, {0, 3}, ModeType::Run, hit, walls));
    // Starting inside the wall counts as a hit.
    EXPECT_FALSE(Bearings::IsValidDirection({3, 0}, {3, 0.2f}, ModeType::Run, hit, walls));

    engine::Debug::SetDebugMode(true); // debug lines are drawn only in the game's debug mode
    engine::Debug::ClearLines();
    // Both switches are needed for a line to be drawn: the global debug mode, on by now, and
    // ModeType::Debug in the call. Here the second is absent.
    Bearings::IsValidDirection({0, 0}, {0, 3}, ModeType::Run, hit, walls);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    Bearings::IsValidDirection({0, 0}, {0, 3}, ModeType::Debug, hit, walls);
    ASSERT_EQ(engine::Debug::Lines().size(), 1u);
    EXPECT_EQ(engine::Debug::Lines()[0].color, engine::Color::green());
    EXPECT_EQ(engine::Debug::Lines()[0].remaining, 0.25f);
    engine::Debug::SetDebugMode(false);
}

TEST_F(GeometryTest, ALineByBearingBlocksByTheTagOfTheFirstObjectHit) {
    Solid("Enemy", {0, 2}); // north
    Solid("Hero", {2, 0});  // east
    using Tags = std::vector<std::string>;
    struct Case {
        float bearing;
        Tags tags;
        bool blocked;
    };
    // With no tags, any hit blocks. With tags, the hit blocks when some entry contains the tag of
    // the object as a substring: "NotAnEnemy" contains "Enemy" and "Heroes" contains "Hero".
    const Case cases[] = {
        {0, {}, true},
        {90, {}, true},
        {180, {}, false},
        {180, {"Enemy"}, false},
        {0, {"Enemy"}, true},
        {90, {"Enemy"}, false},
        {0, {"Hero", "NotAnEnemy"}, true}, // an entry holding the tag inside a longer text
        {90, {"Enemy", "Heroes"}, true},
        {0, {"Wall", "Door"}, false},
        {45, {}, false}, // between the two
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bearings::CollisionLine2D(c.bearing, {0, 0}, 1.8f, ModeType::Run, 1, c.tags), c.blocked)
            << c.bearing << " with " << c.tags.size() << " tags";
    // Too short to reach.
    EXPECT_FALSE(Bearings::CollisionLine2D(0, {0, 0}, 1.2f, ModeType::Run, 1));

    engine::Debug::SetDebugMode(true);
    engine::Debug::ClearLines();
    Bearings::CollisionLine2D(90, {0, 0}, 1.8f, ModeType::Run, 10);
    EXPECT_TRUE(engine::Debug::Lines().empty());
    Bearings::CollisionLine2D(90, {0, 0}, 1.8f, ModeType::Debug, 10);
    ASSERT_EQ(engine::Debug::Lines().size(), 1u);
    EXPECT_EQ(engine::Debug::Lines()[0].color, engine::Color::blue());
    // The fifth argument is the time the line stays, passed on unchanged.
    EXPECT_EQ(engine::Debug::Lines()[0].remaining, 10);
    // Bearing 90 over a length of 1.8 ends at (1.8, 0). The tolerance allows for rounding in the
    // conversion from degrees.
    EXPECT_NEAR(engine::Debug::Lines()[0].to.x, 1.8f, 1e-5);
    EXPECT_NEAR(engine::Debug::Lines()[0].to.y, 0, 1e-5);
    engine::Debug::SetDebugMode(false);
}
