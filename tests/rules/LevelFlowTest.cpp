#include <gtest/gtest.h>

#include <string>

#include "actors/ExitComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "rules/GameSceneFixture.h"
#include "ui/ExitDialogComponent.h"
#include "ui/SettingsDialogComponent.h"

using namespace gametest;
using murkhold::HeroTypes;

namespace {

const std::vector<std::string> kHall = {
    "##########",
    "#........#",
    "#.@....>.#",
    "#........#",
    "##########",
};

class LevelFlowTest : public GameSceneTest {
public:
    void SetUp() override {
        GameSceneTest::SetUp();
        for (int level : {1, 2, 3, 5, 7, 8})
            WriteLevel(level, "Hall " + std::to_string(level), kHall, "Mara Holt", "Level " + std::to_string(level));
    }
    std::string Text(const engine::Ref<engine::Text>& label) const { return label ? label->text() : "<none>"; }
    // The hero steps onto an exit of that tile number and its exit animation plays to the end.
    void TakeExit(int tileNumber) {
        auto* exit = engine::GameObject::Create("Exit", &controller->gameObject())->AddComponent<murkhold::ExitComponent>();
        exit->TileNumber(tileNumber);
        controller->EntityHit(exit);
    }
    // Until the next level dialog shows, or the game has ended (the scene and the controller are gone
    // then).
    void FinishExit() {
        ASSERT_TRUE(RunUntil([&] { return Outcome() != 0 || levelDialog().IsShown(); }, 3)) << "the exit never ended";
    }
};

} // namespace

TEST_F(LevelFlowTest, FirstDialogThenPlay) {
    StartGame(1);
    // Before Play: the dialog in its first form, time stopped, no hero.
    EXPECT_TRUE(levelDialog().IsShown());
    EXPECT_EQ(Text(levelDialog().LblTitle), "LEVEL:   Hall 1");
    EXPECT_EQ(Text(levelDialog().LblDesigner), "Designer: Mara Holt");
    EXPECT_EQ(Text(levelDialog().LblSize), "Map Size: 10x5");
    EXPECT_EQ(Text(levelDialog().LblDescription), "Level 1");
    EXPECT_FALSE(levelDialog().PnlAwards->activeSelf());
    EXPECT_FALSE(levelDialog().PnlAdInitialisation->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(controller->CurrentTimeScale(), 1);
    EXPECT_EQ(hero(), nullptr);
    EXPECT_EQ(controller->LevelNumber(), 1);
    EXPECT_EQ(controller->HeroType(), HeroTypes::Warrior);

    Play();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->gameObject().name(), "Herowarrior");
    EXPECT_EQ(hero()->transform().position(), engine::Vector3(2, -2, 0));
    EXPECT_FALSE(hero()->DisableInput());
    EXPECT_FALSE(levelDialog().IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_NEAR(controller->HeroMovementTimer(), 30 - 1.0f / 60, 1e-4);
    EXPECT_EQ(Text(hud().LblLevel), "1");
    EXPECT_EQ(hud().Health(), murkhold::ProgressState::kNewGameHealth);
    EXPECT_TRUE(IsPlaying("newgame"));
    EXPECT_FALSE(IsPlaying("levelchange"));
}

TEST_F(LevelFlowTest, ExitsChooseTheNextLevelAndCompletionSavesIt) {
    struct Case {
        int start;
        int tile;
        int numberAtOnce; // mLevelNumber right after the exit is touched
        int next;
    } cases[] = {
        {1, 2, 1, 6}, {1, 3, 1, 4}, {7, 3, 7, 4}, {1, 4, 1, 8}, {5, 1, 6, 6}, {2, 12, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.start) + ", exit tile " + std::to_string(c.tile));
        TearDown();
        SetUp();
        StartGame(c.start);
        Play();
        hud().Score(1234);
        TakeExit(c.tile);
        EXPECT_TRUE(hero()->DisableInput());
        EXPECT_TRUE(IsPlaying("exit"));
        EXPECT_EQ(controller->LevelNumber(), c.numberAtOnce);
        EXPECT_EQ(controller->NextLevel(), c.next);
        EXPECT_EQ(SavedRecord().Level(), c.start); // nothing saved until the animation has ended
        FinishExit();
        EXPECT_EQ(controller->LevelNumber(), c.next);
        const murkhold::ArcadeState saved = SavedRecord();
        EXPECT_EQ(saved.Level(), c.next);
        EXPECT_EQ(saved.Score(), 1234);
        // The dialog after an exit reads like the first one, and the HUD names the level it offers.
        EXPECT_TRUE(levelDialog().IsShown());
        const bool hasFile = c.next == 3 || c.next == 8;
        EXPECT_EQ(Text(levelDialog().LblTitle), hasFile ? "LEVEL:   Hall " + std::to_string(c.next) : "LEVEL:   ");
        EXPECT_EQ(Text(levelDialog().LblDesigner), hasFile ? "Designer: Mara Holt" : "");
        EXPECT_EQ(Text(hud().LblLevel), std::to_string(c.next));
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(hero()->Renderer()->enabled());
        // Play again: the next level is built, the hero moved there with its counters.
        if (hasFile) {
            Play();
            EXPECT_EQ(Text(hud().LblLevel), std::to_string(c.next));
            EXPECT_EQ(hud().Score(), 1234);
            EXPECT_TRUE(IsPlaying("levelchange"));
            EXPECT_EQ(hero()->transform().position(), engine::Vector3(2, -2, 0));
        }
    }
}

TEST_F(LevelFlowTest, TwoExitsSideBySideLeadOneLevelOn) {
    WriteLevel(2, "Twin exits", {"#######", "#.@...#", "#.....#", "#..>>.#", "#######"});
    StartGame(2);
    Play();
    // Straight down between the two: both trigger areas are entered in the same step.
    hero()->transform().position({3.5f, -1, 0});
    engine::VirtualStick::Hold({0, -1});
    FinishExit();
    EXPECT_EQ(controller->LevelNumber(), 3);
    EXPECT_EQ(SavedRecord().Level(), 3);
}

TEST_F(LevelFlowTest, TheLastLevelEndsTheGameWithOne) {
    StartGame(8);
    Play();
    TakeExit(1);
    FinishExit();
    EXPECT_EQ(Outcome(), 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameOverScene");
    EXPECT_EQ(SavedRecord().Level(), 9);

    // Starting again with that record ends at once, before any dialog.
    TearDown();
    SetUp();
    StartGame(9);
    EXPECT_EQ(Outcome(), 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameOverScene");
}

TEST_F(LevelFlowTest, HealthAtZeroEndsTheGameWithTwo) {
    struct Case {
        const char* name;
        bool exiting;
    } cases[] = {{"playing", false}, {"during the exit animation", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartGame(3);
        Play();
        hud().Health(1);
        if (c.exiting) TakeExit(1);
        Run(0.55f); // the next half-second tick
        EXPECT_EQ(Outcome(), 2);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameOverScene");
        // The file keeps the start of the level being played.
        EXPECT_EQ(SavedRecord().Level(), 3);
        EXPECT_EQ(SavedRecord().Health(), murkhold::ProgressState::kNewGameHealth);
    }
}

TEST_F(LevelFlowTest, HealthDrainsTwicePerSecondOnlyWhilePlaying) {
    struct Case {
        const char* name;
        void (*pause)(LevelFlowTest&);
        int lost;
    } cases[] = {
        {"playing", [](LevelFlowTest&) {}, 2},
        {"settings dialog", [](LevelFlowTest&) { engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()->Settings_Click(); }, 0},
        {"exit dialog", [](LevelFlowTest&) { engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()->BtnExit_Click(); }, 0},
        {"exit dialog of the HUD, time running", [](LevelFlowTest& t) { t.hud().BtnExit_Click(); }, 0},
        {"time scale 0", [](LevelFlowTest& t) { t.controller->Pause(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartGame(1);
        Play();
        const int before = hud().Health();
        c.pause(*this);
        Run(1.0f);
        EXPECT_EQ(before - hud().Health(), c.lost);
    }
}

TEST_F(LevelFlowTest, UnpausingPutsTheSavedScaleBack) {
    StartGame(1);
    Play();
    engine::Time::timeScale(0.5f);
    controller->Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    controller->UnPause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}
