/*
 * Checks what happens when the hero meets a pickup or a door, and when doors open by themselves.
 * Each fixture writes a small level and starts the game on it; the tests then mostly hand the
 * cell's component to the controller's EntityHit, the entry point pickups and doors share, and
 * read the HUD, the map and the clips playing. Tables of cases restart the whole game for each
 * row, because a taken pickup or an opened door does not come back. The timed tests let frames run
 * instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/DoorComponent.h"
#include "actors/ScoreComponent.h"
#include "actors/TreasureComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/GameSceneFixture.h"

using namespace gametest;

namespace {

// The map puts one pickup of each kind in columns 1 to 7 of row 1, so the column alone names the
// kind in the tests.
class PickupsTest : public GameSceneTest {
public:
    // Every pickup in row 1, the hero below them.
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteLevel(1, "Stores",
                   {
                       "##########",
                       "#kbofcp$.#",
                       "#@.......#",
                       "##########",
                   });
        StartGame(1);
        Play();
    }
    murkhold::TreasureComponent* Pickup(int column) {
        return CellComponent<murkhold::TreasureComponent>(6, 1, column);
    }
    // The HUD's counters as one text, for comparing.
    std::string Counters() {
        return "health " + std::to_string(hud().Health()) + " score " + std::to_string(hud().Score()) +
               " keys " + std::to_string(hud().Keys()) + " blue " + std::to_string(hud().BluePotions()) +
               " orange " + std::to_string(hud().OrangePotions());
    }
    // Sets the three counters that share the pocket's twelve places. The HUD keeps them as bytes,
    // hence the casts; the arguments must fit in 0 to 255.
    void Pocket(int keys, int blue, int orange) {
        hud().Keys(static_cast<std::uint8_t>(keys));
        hud().BluePotions(static_cast<std::uint8_t>(blue));
        hud().OrangePotions(static_cast<std::uint8_t>(orange));
    }
};

} // namespace

TEST_F(PickupsTest, EachPickupByItsKind) {
    struct Case {
        int column;
        const char* name;
        int health;
        int keys, blue, orange; // the pocket before
        const char* after;
        bool taken;
        const char* clip; // played, or null
    } cases[] = {
        {1, "key", 900, 0, 0, 0, "health 900 score 0 keys 1 blue 0 orange 0", true, "key"},
        {2, "blue potion", 900, 0, 0, 0, "health 900 score 0 keys 0 blue 1 orange 0", true, "potion"},
        {3, "orange potion", 900, 0, 0, 0, "health 900 score 0 keys 0 blue 0 orange 1", true, "potion"},
        {4, "food, no upper limit", 900, 0, 0, 0, "health 1000 score 0 keys 0 blue 0 orange 0", true, "food"},
        {5, "cider, no clip", 900, 0, 0, 0, "health 1000 score 0 keys 0 blue 0 orange 0", true, nullptr},
        {6, "poison", 150, 0, 0, 0, "health 50 score 0 keys 0 blue 0 orange 0", true, nullptr},
        {7, "chest", 900, 0, 0, 0, "health 900 score 100 keys 0 blue 0 orange 0", true, "treasure"},
        // The pocket: eleven items leave room for a twelfth, twelve for none.
        {1, "key into a pocket of 11", 900, 5, 4, 2, "health 900 score 0 keys 6 blue 4 orange 2", true,
         "key"},
        {1, "key into a full pocket", 900, 6, 4, 2, "health 900 score 0 keys 6 blue 4 orange 2", false,
         nullptr},
        {2, "blue potion into a full pocket", 900, 5, 5, 2, "health 900 score 0 keys 5 blue 5 orange 2",
         false, nullptr},
        {3, "orange potion into a full pocket", 900, 4, 4, 4, "health 900 score 0 keys 4 blue 4 orange 4",
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest calls SetUp and TearDown once around the test, so ending and starting the game by
        // hand here keeps the calls paired and gives every case an untouched level.
        TearDown();
        SetUp();
        hud().Health(c.health);
        Pocket(c.keys, c.blue, c.orange);
        hud().Score(0);
        murkhold::TreasureComponent* pickup = Pickup(c.column);
        ASSERT_NE(pickup, nullptr);
        // Called directly, with no frame after SetUp: the health drain cannot touch the figures,
        // so 900 and 100 of food make exactly 1000.
        controller->EntityHit(pickup);
        EXPECT_EQ(Counters(), c.after);
        EXPECT_EQ(pickup->gameObject().destroyed(), c.taken);
        // A pickup without a clip need not leave silence: the "newgame" clip of the level's start
        // may still be playing, but nothing else may.
        if (c.clip)
            EXPECT_TRUE(IsPlaying(c.clip));
        else
            EXPECT_TRUE(Playing().empty() || (Playing().size() == 1 && IsPlaying("newgame")));
        // The record holds every counter at once.
        EXPECT_EQ(root->Device()->mHealth, hud().Health());
        EXPECT_EQ(root->Device()->mKeys, hud().Keys());
    }
}

TEST_F(PickupsTest, PoisonBelowZeroEndsTheGame) {
    // Walked into, so that the game ends inside a frame as it does in play.
    WriteLevel(2, "Bad cellar", {"#####", "#@p.#", "#####"});
    // The base SetUp is used, as this fixture's own would start level 1. The level written above
    // outlasts the restart.
    TearDown();
    GameSceneTest::SetUp();
    StartGame(2);
    Play();
    // Poison takes 100, as in the table above, so 80 falls below zero at the first touch, one cell
    // to the east.
    hud().Health(80);
    engine::VirtualStick::Hold({1, 0});
    // The outcome stays 0 while the game runs; the wait ends on the frame that decides it.
    EXPECT_TRUE(RunUntil([&] { return Outcome() != 0; }, 2));
    EXPECT_EQ(Outcome(), 2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameOverScene");
}

TEST_F(PickupsTest, AChestShowsItsMarkerForThreeSeconds) {
    controller->EntityHit(Pickup(7));
    Frame();
    engine::GameObject* marker = engine::GameObject::Find("Score");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->parent(), &controller->gameObject());
    // The marker appears on the hero in column 1, not on the chest in column 7.
    EXPECT_EQ(marker->transform().position(), hero()->transform().position());
    ASSERT_NE(marker->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
    EXPECT_EQ(marker->GetComponent<engine::SpriteRenderer>()->sprite()->name(), "Cell70");
    // Gone after three seconds: still found at 2.9, no longer at 3.1.
    Run(2.9f);
    EXPECT_NE(engine::GameObject::Find("Score"), nullptr);
    Run(0.2f);
    EXPECT_EQ(engine::GameObject::Find("Score"), nullptr);
}

namespace {

// Door runs: row 1 five horizontal doors with a vertical one in the middle; row 3 doors of both
// kinds beside horizontal ones; row 5 a column of vertical doors (rows 5 to 7) under a door of both
// kinds.
const std::vector<std::string> kDoors = {
    "###########", "#hhvhhh...#", "#.........#", "#BBhBh....#", "#.........#",
    "#v.B......#", "#v.v......#", "#v.v..@...#", "###########",
};

// Starts each test with all the doors of the map above closed.
class DoorsTest : public GameSceneTest {
public:
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteLevel(1, "Gates", kDoors);
        StartGame(1);
        Play();
    }
    // The doors still closed, as "r,c" texts in reading order.
    std::string Closed() {
        // A door that has opened is no longer found in its cell, so the text lists just those
        // left. Each entry ends with a space, the last one too, and the expected texts must do the
        // same.
        std::string out;
        for (int r = 0; r < static_cast<int>(kDoors.size()); ++r)
            for (int c = 0; c < static_cast<int>(kDoors[0].size()); ++c)
                if (CellComponent<murkhold::DoorComponent>(3, r, c))
                    out += std::to_string(r) + "," + std::to_string(c) + " ";
        return out;
    }
};

} // namespace

// One key opens the touched door and the unbroken run beside it. What joins a run depends on the
// door touched: a horizontal or vertical one takes doors of both kinds along, but a door of both
// kinds takes only its like. So 3,3 opens the whole of row 3, while 3,1 opens 3,1 and 3,2 and
// stops at 3,3. In the vertical case the door of both kinds at 5,3 opens as well.
TEST_F(DoorsTest, AKeyOpensTheRunOfItsKind) {
    const std::string all = "1,1 1,2 1,3 1,4 1,5 1,6 3,1 3,2 3,3 3,4 3,5 5,1 5,3 6,1 6,3 7,1 7,3 ";
    EXPECT_EQ(Closed(), all);
    struct Case {
        const char* name;
        int row, column, keys;
        const char* closed;
        int keysLeft;
    } cases[] = {
        {"horizontal run up to the vertical door", 1, 1, 2,
         "1,3 1,4 1,5 1,6 3,1 3,2 3,3 3,4 3,5 5,1 5,3 6,1 6,3 7,1 7,3 ", 1},
        {"from behind the vertical door", 1, 6, 1, "1,1 1,2 1,3 3,1 3,2 3,3 3,4 3,5 5,1 5,3 6,1 6,3 7,1 7,3 ",
         0},
        {"the vertical door alone", 1, 3, 1,
         "1,1 1,2 1,4 1,5 1,6 3,1 3,2 3,3 3,4 3,5 5,1 5,3 6,1 6,3 7,1 7,3 ", 0},
        {"a door of both kinds opens only both kinds", 3, 1, 1,
         "1,1 1,2 1,3 1,4 1,5 1,6 3,3 3,4 3,5 5,1 5,3 6,1 6,3 7,1 7,3 ", 0},
        {"horizontal through both kinds", 3, 3, 1, "1,1 1,2 1,3 1,4 1,5 1,6 5,1 5,3 6,1 6,3 7,1 7,3 ", 0},
        {"vertical run up to a door of both kinds", 7, 3, 1,
         "1,1 1,2 1,3 1,4 1,5 1,6 3,1 3,2 3,3 3,4 3,5 5,1 6,1 7,1 ", 0},
        {"no key: nothing", 1, 1, 0, all.c_str(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        hud().Keys(static_cast<std::uint8_t>(c.keys));
        auto* door = CellComponent<murkhold::DoorComponent>(3, c.row, c.column);
        ASSERT_NE(door, nullptr);
        controller->EntityHit(door);
        EXPECT_EQ(Closed(), c.closed);
        EXPECT_EQ(hud().Keys(), c.keysLeft);
        // The clip sounds only when a door opens, and in this table that is whenever there is a
        // key.
        EXPECT_EQ(IsPlaying("dooropen"), c.keys > 0);
    }
}

TEST_F(DoorsTest, StandingStillThirtySecondsOpensEveryDoorOnce) {
    // A key in the pocket, to show at the end that the idle opening costs none.
    hud().Keys(1);
    Run(29.8f);
    EXPECT_NE(Closed(), "");
    EXPECT_FALSE(controller->Flow().AllDoorsOpen());
    // Brings the time stood still to 30.1 s, just past the limit.
    Run(0.3f);
    EXPECT_EQ(Closed(), "");
    EXPECT_TRUE(controller->Flow().AllDoorsOpen());
    EXPECT_TRUE(IsPlaying("dooropen"));
    EXPECT_EQ(hud().Keys(), 1); // no key used
}

TEST_F(DoorsTest, TheIdleTimerWaitsForDialogsAndStartsAgainWhenTheHeroMoves) {
    // `during` is a plain function pointer, so the lambdas capture nothing and receive the fixture
    // as an argument.
    struct Case {
        const char* name;
        void (*during)(DoorsTest&);
        bool open;
    } cases[] = {
        {"the exit dialog",
         [](DoorsTest&) {
             engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                 ->BtnExit_Click();
         },
         false},
        {"time scale 0", [](DoorsTest& t) { t.controller->Flow().Pause(); }, false},
        {"a walk after 20 seconds",
         [](DoorsTest&) {
             Run(20);
             engine::VirtualStick::Hold({-1, 0});
             Run(0.3f);
             engine::VirtualStick::Release();
         },
         false},
        {"nothing", [](DoorsTest&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.during(*this);
        // 30.5 s where the doors should open, 20.5 s elsewhere. After the walk that makes 20 + 0.3
        // + 20.5 = 40.8 s of play, well past thirty, but only 20.5 s since the hero last moved, so
        // the doors must still be closed.
        Run(30.5f - (c.open ? 0.0f : 10.0f));
        EXPECT_EQ(Closed().empty(), c.open);
    }
}

// A single run of 3000 doors. Opening them with one nested call for each door would go 3000 calls
// deep.
TEST_F(DoorsTest, ARunAsLongAsAWideMapOpensWithOneKey) {
    const int length = 3000;
    WriteLevel(2, "Long gate",
               {std::string(length + 2, '#'), "#" + std::string(length, 'h') + "#",
                "#@" + std::string(length - 1, '.') + "#", std::string(length + 2, '#')});
    TearDown();
    GameSceneTest::SetUp();
    StartGame(2);
    Play();
    hud().Keys(1);
    // Touches the last door in the east, so the run has to be followed westward through all the
    // others.
    controller->EntityHit(CellComponent<murkhold::DoorComponent>(3, 1, length));
    int closed = 0;
    for (int c = 1; c <= length; ++c)
        closed += CellComponent<murkhold::DoorComponent>(3, 1, c) != nullptr;
    EXPECT_EQ(closed, 0);
}
