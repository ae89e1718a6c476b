/*
 * Checks which writes to an entity reach its controller, what a new entity holds, and the geometry
 * a location component derives from a sprite. Both fixtures build on FieldTest, whose controller
 * records the calls it gets, so the health tests write through the setters and then read its
 * healthChanges list. The location tests put a box of known size at a known point, run engine
 * frames and compare edges, corners and points pushed outwards. The frame comes first there for a
 * reason: until one has run, a box knows only its centre.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "actors/EntityComponent.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "geometry/LocationComponent.h"
#include "world/FieldScene.h"

using namespace murkhold;
using engine::GameObject;
using engine::Vector2;
using fieldtest::FieldTest;

namespace {

class EntityTest : public FieldTest {
protected:
    // Initialise is what ties the entity to the recording controller. Tests that need an unwired
    // entity or a different controller create theirs by hand instead.
    EntityComponent* MakeEntity(const char* name = "Entity") {
        auto* e = GameObject::Create(name)->AddComponent<EntityComponent>();
        e->Initialise(controller);
        return e;
    }
};

} // namespace

TEST_F(EntityTest, WritingHealthTellsTheControllerOnlyWhenTheValueChanges) {
    EntityComponent* e = MakeEntity();
    // setHealth stores 10 without a notification, so the Health(10) after it meets an equal value
    // and has to stay silent as well.
    e->setHealth(10);
    e->Health(10); // the value it already holds
    EXPECT_TRUE(controller->healthChanges.empty());

    e->Health(9);
    ASSERT_EQ(controller->healthChanges.size(), 1u);
    EXPECT_EQ(controller->healthChanges[0].entity, e);
    EXPECT_EQ(controller->healthChanges[0].healthSeen, 9); // stored before the call
    EXPECT_EQ(e->Health(), 9);

    // Four writes that must leave the count at one: an equal value, the silent health setter, and
    // both setters of full health, which end at 60.
    e->Health(9);
    e->setHealth(3);
    e->FullHealth(50);
    e->setFullHealth(60);
    EXPECT_EQ(controller->healthChanges.size(), 1u);
    EXPECT_EQ(e->Health(), 3);
    EXPECT_EQ(e->FullHealth(), 60);
}

TEST_F(EntityTest, TheControllerMayWriteHealthAgainFromInsideTheNotification) {
    struct Healer : fieldtest::RecordingSceneManager {
        void EntityHealthChanged(EntityComponent* entity) override {
            // Recording comes before the correction, so the log keeps the order of the writes.
            // Health(0) enters this handler again while the call for -5 is still running; the
            // inner call sees 0, which is not below zero, and the recursion ends there. The setter
            // must not store its own argument again after notifying, or the final 0 would be lost.
            RecordingSceneManager::EntityHealthChanged(entity);
            if (entity->Health() < 0) entity->Health(0);
        }
    };
    auto* healer = GameObject::Create("Other controller")->AddComponent<Healer>();
    auto* e = GameObject::Create("Entity")->AddComponent<EntityComponent>();
    e->Initialise(healer);
    e->Health(-5);
    ASSERT_EQ(healer->healthChanges.size(), 2u);
    EXPECT_EQ(healer->healthChanges[0].healthSeen, -5);
    EXPECT_EQ(healer->healthChanges[1].healthSeen, 0);
    EXPECT_EQ(e->Health(), 0);
}

TEST_F(EntityTest, WithoutWiringHealthIsStoredAndNobodyIsTold) {
    // Initialise is left out on purpose: the setter has to cope with having no controller and
    // still store the 4.
    auto* e = GameObject::Create("Loose")->AddComponent<EntityComponent>();
    e->Health(4);
    EXPECT_EQ(e->Health(), 4);
    EXPECT_TRUE(controller->healthChanges.empty());
}

TEST_F(EntityTest, CreationGivesRunModeAndAFreshKeyInTheStandardForm) {
    EntityComponent* a = MakeEntity("A");
    EntityComponent* b = MakeEntity("B");
    EXPECT_EQ(a->Mode(), ModeType::Run);
    EXPECT_EQ(a->EntityType(), EntityTypes::NONE);
    EXPECT_EQ(a->Health(), 0);
    EXPECT_EQ(a->Points(), 0);
    EXPECT_TRUE(a->ClipName().empty());
    EXPECT_NE(a->UniqueKey(), b->UniqueKey());
    const std::string& key = a->UniqueKey();
    ASSERT_EQ(key.size(), 36u);
    // The 36 characters are 32 lower-case hex digits and 4 dashes in groups of 8-4-4-4-12, which
    // puts the dashes at 8, 13, 18 and 23. The cast matters because isxdigit is undefined for
    // negative values, which a signed char can hold.
    for (size_t i = 0; i < key.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(key[i], '-') << key;
        else
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(key[i])) && !std::isupper(key[i])) << key;
    }
    EXPECT_EQ(a->Rules(), controller);
}

// ---- Location of the sprite box --------------------------------------------------------------

namespace {

class LocationTest : public FieldTest {
protected:
    // An object at `at` with a sprite of w x h world units (16 pixels per unit).
    LocationComponent* Make(Vector2 at, int wPixels, int hPixels, bool renderer = true) {
        auto* go = GameObject::Create("Box");
        go->transform().position({at.x, at.y, 0});
        if (renderer)
            go->AddComponent<engine::SpriteRenderer>()->sprite(
                SolidSprite(engine::Color::white(), wPixels, hPixels));
        return go->AddComponent<LocationComponent>();
    }
};

} // namespace

TEST_F(LocationTest, ABoxOfTwoByOneAtTenFiveGivesItsEdgesCornersAndOutsidePoints) {
    LocationComponent* box = Make({10, 5}, 32, 16);
    engine::Engine::Current().Frame(1.0f / 60); // the renderer is looked up before the first frame
    // 32 x 16 pixels at 16 per unit make 2 x 1 units, so the half sizes are 1 and 0.5: left is 10
    // - 1 = 9 and top is 5 + 0.5 = 5.5. Halves are exact in binary floating point, which is why
    // plain equality works here.
    EXPECT_EQ(box->Left(), 9);
    EXPECT_EQ(box->Right(), 11);
    EXPECT_EQ(box->Top(), 5.5f);
    EXPECT_EQ(box->Bottom(), 4.5f);
    EXPECT_EQ(box->Width(), 2);
    EXPECT_EQ(box->Height(), 1);
    // Both rectangles start at the bottom left corner, but the last two numbers differ in meaning:
    // Bounds carries width and height (2, 1), AbsoluteBounds the right and top edges (11, 5.5).
    EXPECT_EQ(box->Bounds(), engine::Rect(9, 4.5f, 2, 1));
    EXPECT_EQ(box->AbsoluteBounds(), engine::Rect(9, 4.5f, 11, 5.5f));
    EXPECT_EQ(box->Centre(), Vector2(10, 5));
    EXPECT_EQ(box->LeftCentre(), Vector2(9, 5));
    EXPECT_EQ(box->RightCentre(), Vector2(11, 5));
    EXPECT_EQ(box->TopCentre(), Vector2(10, 5.5f));
    EXPECT_EQ(box->BottomCentre(), Vector2(10, 4.5f));
    EXPECT_EQ(box->TopLeft(), Vector2(9, 5.5f));
    EXPECT_EQ(box->TopRight(), Vector2(11, 5.5f));
    EXPECT_EQ(box->BottomLeft(), Vector2(9, 4.5f));
    EXPECT_EQ(box->BottomRight(), Vector2(11, 4.5f));

    struct Case {
        int angle;
        Vector2 expected;
    };
    // Angles run clockwise from straight up. Each multiple of 45 from 0 to 315 picks an edge
    // centre or a corner and moves it outwards by the distance. At 45 the corner (11, 5.5) moves
    // 0.5 on both axes to (11.5, 6), so a diagonal point ends up farther away than 0.5. The last
    // row shows that other angles give the zero point and that 360 and -45 are not wrapped round.
    const Case cases[] = {
        {0, {10, 6}},   {45, {11.5f, 6}}, {90, {11.5f, 5}}, {135, {11.5f, 4}},
        {180, {10, 4}}, {225, {8.5f, 4}}, {270, {8.5f, 5}}, {315, {8.5f, 6}},
        {30, {0, 0}},   {360, {0, 0}},    {-45, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box->Position(c.angle, 0.5f), c.expected) << c.angle;

    // The values follow the object.
    box->transform().position({0, 0, 0});
    // No frame runs after the move, so the edge must be worked out from the current position when
    // asked: 0 - 1 = -1.
    EXPECT_EQ(box->Left(), -1);
}

TEST_F(LocationTest, WithoutARendererOrBeforeTheFirstFrameOnlyTheCentreIsKnown) {
    LocationComponent* early = Make({10, 5}, 32, 16);
    LocationComponent* bare = Make({3, -2}, 0, 0, false);
    // Pass 0 looks at both boxes before any frame, pass 1 after one frame, when only the box
    // without a renderer must still answer with zeros.
    for (int frame = 0; frame < 2; ++frame) {
        for (LocationComponent* box : {early, bare}) {
            if (frame == 1 && box == early) continue; // it has its renderer by now
            EXPECT_EQ(box->Left(), 0);
            EXPECT_EQ(box->Right(), 0);
            EXPECT_EQ(box->Top(), 0);
            EXPECT_EQ(box->Bottom(), 0);
            EXPECT_EQ(box->Width(), 0);
            EXPECT_EQ(box->Height(), 0);
            EXPECT_EQ(box->Bounds(), engine::Rect());
            EXPECT_EQ(box->AbsoluteBounds(), engine::Rect());
            for (Vector2 p : {box->LeftCentre(), box->RightCentre(), box->TopCentre(), box->BottomCentre(),
                              box->TopLeft(), box->TopRight(), box->BottomLeft(), box->BottomRight()})
                EXPECT_EQ(p, Vector2());
            EXPECT_EQ(box->Position(90, 1), Vector2(1, 0)); // from the zero point, pushed out
        }
        // The centre needs no sprite size, so it must be right for both boxes in both passes.
        EXPECT_EQ(early->Centre(), Vector2(10, 5));
        EXPECT_EQ(bare->Centre(), Vector2(3, -2));
        engine::Engine::Current().Frame(1.0f / 60);
    }
    // Having been asked too early does no lasting harm: once the renderer is found, the edge is 10
    // + 1 = 11.
    EXPECT_EQ(early->Right(), 11);
}
