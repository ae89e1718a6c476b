/*
 * Tests the actors that stay in place: generators and score labels, which act when a countdown
 * ends, and doors, treasure, exits, traps and teleporters, which report being touched. Each is
 * wired to the fixture's controller, which only records, so a test sets values, runs frames and
 * reads the lists releases, levelChanges, hits or trapsAndTeleporters. The timing tests step by
 * 0.125 s, while the contact tests let a moving body run into the thing for 40 frames of physics.
 * Where one contact test covers several cases, the engine is reset and SetUp called again for
 * each, so that records and bodies do not carry over.
 */
#include <gtest/gtest.h>

#include <functional>

#include "actors/BreakableWallComponent.h"
#include "actors/DoorComponent.h"
#include "actors/ExitComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "actors/TreasureComponent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/FieldScene.h"

using namespace murkhold;
using engine::GameObject;
using engine::Vector2;
using fieldtest::FieldTest;

namespace {

class FixedEntitiesTest : public FieldTest {
protected:
    // The component is wired as soon as it is added, before any frame runs, so its first update
    // already has a controller to report to.
    template <class T>
    T* Make(const char* name, Vector2 at = {}) {
        auto* go = GameObject::Create(name);
        go->transform().position({at.x, at.y, 0});
        auto* c = go->AddComponent<T>();
        c->Initialise(controller);
        return c;
    }
    // Frames of 0.125 s, a step that adds up exactly.
    void Run(int frames) { engine::Engine::Current().RunFrames(frames, 0.125f); }
};

} // namespace

TEST_F(FixedEntitiesTest, EachKindSetsItsEntityTypeWhenCreated) {
    EXPECT_EQ(Make<GeneratorComponent>("g")->EntityType(), EntityTypes::GENERATOR);
    EXPECT_EQ(Make<TreasureComponent>("t")->EntityType(), EntityTypes::TREASURE);
    EXPECT_EQ(Make<ScoreComponent>("s")->EntityType(), EntityTypes::SCORE);
    EXPECT_EQ(Make<ExitComponent>("e")->EntityType(), EntityTypes::NONE);
    EXPECT_EQ(Make<DoorComponent>("d")->EntityType(), EntityTypes::NONE);
    EXPECT_EQ(Make<BreakableWallComponent>("b")->EntityType(), EntityTypes::NONE);
    // A new generator is idle twice over: Max 0 leaves no room, and -1 seconds means that no
    // countdown is running.
    auto* g = Make<GeneratorComponent>("fresh");
    EXPECT_EQ(g->Max(), 0);
    EXPECT_EQ(g->Count(), 0);
    EXPECT_EQ(g->RegenerationSeconds(), -1);
    EXPECT_EQ(g->RegenerationRate(), 0);
    EXPECT_EQ(g->Level(), 0);
    EXPECT_EQ(g->GeneratorType(), GeneratorTypes::NONE);
    EXPECT_EQ(g->Mode(), ModeType::Run);
}

TEST_F(FixedEntitiesTest, AGeneratorReleasesEachTimeItsCountdownRunsOutWhileItHasRoom) {
    auto* g = Make<GeneratorComponent>("Generator");
    g->Max(2);
    g->RegenerationRate(0.5f);
    g->RegenerationSeconds(0.5f);
    // Three frames make 0.375 s, short of the 0.5 s set; the fourth reaches it exactly and brings
    // the release.
    Run(3);
    EXPECT_TRUE(controller->releases.empty());
    Run(1); // 0.5 s
    ASSERT_EQ(controller->releases.size(), 1u);
    EXPECT_FALSE(g->IsRegenerating());
    // Without the controller's release rule the countdown stays run out: every frame asks again,
    // until the generator is full.
    Run(1);
    EXPECT_EQ(controller->releases.size(), 2u);
    // Count equal to Max is already full, so four more frames with the countdown run out release
    // nothing.
    g->Count(2);
    Run(4);
    EXPECT_EQ(controller->releases.size(), 2u);
    // Room for one again and a new countdown of 0.25 s: two frames bring exactly one release, the
    // third in all.
    g->Count(1);
    g->RegenerationSeconds(0.25f);
    Run(2);
    EXPECT_EQ(controller->releases.size(), 3u);
}

TEST_F(FixedEntitiesTest, AGeneratorWithoutRoomOrStoppedNeverReleases) {
    struct Case {
        int max;
        float seconds;
    };
    // The first two cases have a countdown but no room, with a negative Max counting as none; the
    // third has room but a stopped countdown. Eight frames are a full second, four times the 0.25
    // s, so a generator that counted anyway would show it.
    for (Case c : {Case{0, 0.25f}, Case{-1, 0.25f}, Case{5, -1}}) {
        auto* g = Make<GeneratorComponent>("Generator");
        g->Max(c.max);
        g->RegenerationSeconds(c.seconds);
        Run(8);
        EXPECT_EQ(g->RegenerationSeconds(), c.seconds) << c.max; // no countdown either
        // The generator is destroyed so that it cannot add a release while the next case runs.
        GameObject::Destroy(&g->gameObject());
    }
    EXPECT_TRUE(controller->releases.empty());
}

TEST_F(FixedEntitiesTest, GeneratorCountClampsAtZeroAndLevelTellsOnlyOfAChange) {
    auto* g = Make<GeneratorComponent>("Generator");
    g->Count(-3);
    EXPECT_EQ(g->Count(), 0);
    g->Count(4);
    g->Count(4);
    EXPECT_EQ(g->Count(), 4);
    // 0 is the level a new generator has, so writing it is no change. Of the two writes of 2
    // below, only the first is one.
    g->Level(0);
    EXPECT_TRUE(controller->levelChanges.empty());
    g->Level(2);
    g->Level(2);
    ASSERT_EQ(controller->levelChanges.size(), 1u);
    EXPECT_EQ(controller->levelChanges[0], g);
    g->RegenerationSeconds(3); // also ends a release in progress
    // The flag is raised by hand after the first write of seconds, so only the second write can be
    // what clears it.
    g->IsRegenerating(true);
    g->RegenerationSeconds(2);
    EXPECT_FALSE(g->IsRegenerating());
}

TEST_F(FixedEntitiesTest, AScoreLabelReportsOnceWhenItsTimeHasRunOut) {
    auto* label = Make<ScoreComponent>("Score");
    Run(4);
    EXPECT_TRUE(controller->hits.empty()); // not counting until Seconds is set
    label->Seconds(0.5f);
    Run(3);
    EXPECT_TRUE(controller->hits.empty());
    Run(1);
    ASSERT_EQ(controller->hits.size(), 1u);
    EXPECT_EQ(controller->hits[0], label);
    // Ten more frames are 1.25 s, more than twice the label's time, so a countdown that started
    // over or kept reporting would add a hit.
    Run(10);
    EXPECT_EQ(controller->hits.size(), 1u);
}

// ---- Contacts --------------------------------------------------------------------------------

namespace {

// Reuses Make and the controller of the base fixture, but steps at 1/60 s through Walk instead of
// Run.
class ContactTest : public FixedEntitiesTest {
protected:
    // A body that walks east at 4 units per second into whatever stands at x = 2.
    GameObject* Walker(const char* tag) {
        auto* go = GameObject::Create(tag);
        go->tag(tag);
        go->transform().position({0, 0, 0});
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        // Without gravity the body keeps to the row y = 0 and meets the thing head on instead of
        // falling past it.
        rb->gravityScale(0);
        rb->velocity({4, 0});
        go->AddComponent<engine::BoxCollider2D>()->size({0.8f, 0.8f});
        return go;
    }
    template <class T>
    T* Thing(bool trigger) {
        T* t = Make<T>("Thing", {2, 0});
        // The template keyword is required because the type of t depends on T; without it the <
        // would be read as less-than.
        auto* box = t->gameObject().template AddComponent<engine::BoxCollider2D>();
        box->isTrigger(trigger);
        return t;
    }
    // 40 frames are about 0.67 s, or 2.7 units at speed 4. That takes the walker to the thing at x
    // = 2 and leaves frames over in which a lasting contact could wrongly report again.
    void Walk() { engine::Engine::Current().RunFrames(40, 1.0f / 60); }
};

} // namespace

TEST_F(ContactTest, TheHerosTouchIsReportedOnceByDoorsTreasureExitsTrapsAndTeleporters) {
    struct Case {
        const char* what;
        // A factory instead of a finished object: the table is filled before the loop resets the
        // engine, so each thing has to be made inside the loop, in the world its case runs in. The
        // lambdas reach controller through the fixture, so they use the one SetUp has put there by
        // then.
        std::function<engine::Component*()> make;
        bool viaTrapRule;
    };
    const Case cases[] = {
        {"door", [&] { return Thing<DoorComponent>(false); }, false},
        {"food",
         [&] {
             auto* t = Thing<TreasureComponent>(false);
             t->TreasureType(TreasureTypes::FOOD1);
             return t;
         },
         false},
        {"solid key",
         [&] {
             auto* t = Thing<TreasureComponent>(false);
             t->TreasureType(TreasureTypes::KEY);
             return t;
         },
         false},
        {"key with a trigger",
         [&] {
             // A key is the treasure that may be collected through a trigger as well as by a solid
             // touch. The next test holds the opposite for food.
             auto* t = Thing<TreasureComponent>(true);
             t->TreasureType(TreasureTypes::KEY);
             return t;
         },
         false},
        {"exit", [&] { return Thing<ExitComponent>(true); }, false},
        {"trap", [&] { return Thing<TrapComponent>(false); }, true},
        {"teleporter", [&] { return Thing<TeleporterComponent>(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Engine::Current().Reset();
        // Called by hand because the framework runs SetUp only once per test, and the reset has
        // just taken down the world it built.
        SetUp();
        engine::Component* thing = c.make();
        Walker("Hero");
        Walk();
        if (c.viaTrapRule) {
            // The two kinds of report are kept apart: a trap or teleporter must land in this list
            // and leave hits empty. ASSERT leaves the whole test, so indexing an empty list is
            // avoided, but later cases are then not run.
            ASSERT_EQ(controller->trapsAndTeleporters.size(), 1u);
            EXPECT_EQ(controller->trapsAndTeleporters[0], thing);
            EXPECT_TRUE(controller->hits.empty());
        } else {
            ASSERT_EQ(controller->hits.size(), 1u); // first contact only, not while it lasts
            EXPECT_EQ(controller->hits[0], thing);
        }
    }
}

TEST_F(ContactTest, OtherBodiesAndTriggersOfOrdinaryTreasureAreIgnored) {
    auto* food = Thing<TreasureComponent>(true); // food behind a trigger is not collected
    food->TreasureType(TreasureTypes::FOOD2);
    Walker("Hero");
    Walk();
    EXPECT_TRUE(controller->hits.empty());

    for (const char* tag : {"Enemy", "Bullet"}) {
        engine::Engine::Current().Reset();
        SetUp();
        Thing<DoorComponent>(false);
        // Made at (2, 0) like the door, then moved up to (2, 3) before any frame runs, so the two
        // never meet in a physics step.
        Thing<TrapComponent>(false)->gameObject().transform().position({2, 3, 0});
        Walker(tag);
        // The first walker heads east into the door. This second one is moved to (2, 1.5), halfway
        // between door and trap, and sent north at 4 units per second; it needs at most 1.5 units,
        // or 0.375 s, to reach the trap, well within the walk.
        auto* up = Walker(tag);
        up->transform().position({2, 1.5f, 0});
        up->GetComponent<engine::Rigidbody2D>()->velocity({0, 4});
        Walk();
        EXPECT_TRUE(controller->hits.empty()) << tag;
        EXPECT_TRUE(controller->trapsAndTeleporters.empty()) << tag;
    }
}
