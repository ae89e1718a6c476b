#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "actors/ExitComponent.h"
#include "data/ProjectReader.h"
#include "data/Utilities.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "persistence/RecordCheck.h"
#include "rules/GameSceneFixture.h"
#include "rules/PlayChecks.h"
#include "rules/PlayerNotice.h"
#include "ui/ExitDialogComponent.h"
#include "ui/SettingsDialogComponent.h"

using namespace gametest;
using murkhold::HeroTypes;

namespace {

const std::vector<std::string> kHall = {
    "##########", "#........#", "#.@....>.#", "#........#", "##########",
};

class LevelFlowTest : public GameSceneTest {
public:
    void SetUp() override {
        GameSceneTest::SetUp();
        for (int level : {1, 2, 3, 5, 7, 8})
            WriteLevel(level, "Hall " + std::to_string(level), kHall, "Mara Holt",
                       "Level " + std::to_string(level));
    }
    std::string Text(const engine::Ref<engine::Text>& label) const {
        return label ? label->text() : "<none>";
    }
    // The hero steps onto an exit of that tile number and its exit animation plays to the end.
    void TakeExit(int tileNumber) {
        auto* exit = engine::GameObject::Create("Exit", &controller->gameObject())
                         ->AddComponent<murkhold::ExitComponent>();
        exit->TileNumber(tileNumber);
        controller->EntityHit(exit);
    }
    // Until the next level dialog shows, or the game has ended or left for the menu (the scene and the
    // controller are gone then).
    void FinishExit() {
        ASSERT_TRUE(RunUntil([&] { return Left() || Outcome() != 0 || levelDialog().IsShown(); }, 3))
            << "the exit never ended";
    }
    static bool Left() { return engine::SceneManager::ActiveSceneName() == "MainMenuScene"; }
    // The line for the player: still waiting, or on the menu's notice label when the real menu was
    // built.
    static std::string Notice() {
        std::string text = murkhold::PlayerNotice::Take();
        if (!text.empty()) return text;
        engine::GameObject* label = engine::GameObject::Find(murkhold::PlayerNotice::LabelName);
        engine::Text* shown = label ? label->GetComponent<engine::Text>() : nullptr;
        return shown ? shown->text() : std::string();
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
    EXPECT_EQ(controller->Game().LevelNumber, 1);
    EXPECT_EQ(controller->Game().HeroType, HeroTypes::Warrior);

    Play();
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hero()->gameObject().name(), "Herowarrior");
    EXPECT_EQ(hero()->transform().position(), engine::Vector3(2, -2, 0));
    EXPECT_FALSE(hero()->DisableInput());
    EXPECT_FALSE(levelDialog().IsShown());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_NEAR(controller->Game().HeroMovementTimer, 30 - 1.0f / 60, 1e-4);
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
        EXPECT_EQ(controller->Game().LevelNumber, c.numberAtOnce);
        EXPECT_EQ(controller->Flow().NextLevel(), c.next);
        EXPECT_EQ(SavedRecord().Level(), c.start); // nothing saved until the animation has ended
        FinishExit();
        const murkhold::ArcadeState saved = SavedRecord();
        EXPECT_EQ(saved.Level(), c.next);
        EXPECT_EQ(saved.Score(), 1234);
        const bool hasFile = c.next == 3 || c.next == 8;
        if (!hasFile) {
            // No file for the next level: back to the menu with a line for the player, no black field.
            EXPECT_TRUE(Left());
            EXPECT_EQ(Notice(),
                      murkhold::PlayChecks::MissingLevelMessage(murkhold::MapTypes::Arcade, c.next));
            continue;
        }
        EXPECT_EQ(controller->Game().LevelNumber, c.next);
        // The dialog after an exit reads like the first one, and the HUD names the level it offers.
        EXPECT_TRUE(levelDialog().IsShown());
        EXPECT_EQ(Text(levelDialog().LblTitle), "LEVEL:   Hall " + std::to_string(c.next));
        EXPECT_EQ(Text(levelDialog().LblDesigner), "Designer: Mara Holt");
        EXPECT_EQ(Text(hud().LblLevel), std::to_string(c.next));
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_TRUE(hero()->Renderer()->enabled());
        // Play again: the next level is built, the hero moved there with its counters.
        Play();
        EXPECT_EQ(Text(hud().LblLevel), std::to_string(c.next));
        EXPECT_EQ(hud().Score(), 1234);
        EXPECT_TRUE(IsPlaying("levelchange"));
        EXPECT_EQ(hero()->transform().position(), engine::Vector3(2, -2, 0));
    }
}

// A record the game scene cannot play from never builds a level: the scene goes back to the menu
// with a line for the player, and the file stays as it was.
TEST_F(LevelFlowTest, ImpossibleRecordsReturnToTheMenu) {
    using Bytes = std::vector<std::uint8_t>;
    Bytes sound = murkhold::ArcadeState("Arcade.dat").ToBytes();
    sound[1] = 1;
    sound[2] = 1;
    auto withHero = [&](std::uint8_t hero) {
        Bytes b = sound;
        b[1] = hero;
        return b;
    };
    auto atLevel = [&](std::uint8_t level) {
        Bytes b = sound;
        b[2] = level;
        return b;
    };
    const std::string damaged = murkhold::RecordCheck::DamagedMessage;
    struct Case {
        const char* name;
        Bytes file;
        std::string notice;
    } cases[] = {
        {"empty", {}, damaged},
        {"short", Bytes(sound.begin(), sound.begin() + 12), damaged},
        {"hero 0", withHero(0), damaged},
        {"hero 9", withHero(9), damaged},
        {"22 bytes",
         [&] {
             Bytes b = sound;
             b.resize(22);
             return b;
         }(),
         damaged},
        {"level 4 has no file", atLevel(4),
         murkhold::PlayChecks::MissingLevelMessage(murkhold::MapTypes::Arcade, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        StartGame(1);
        // The record as the device scene leaves it for a saved game: a fresh one, filled from the file.
        std::ofstream(data.path() / "Arcade.dat", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
        root->Device(murkhold::RecordCheck::NewRecord(murkhold::MapTypes::Arcade));
        engine::SceneManager::LoadScene(Scenes::GameScene::GameSceneLayout::Name);
        Frame();
        controller = nullptr;
        EXPECT_TRUE(Left());
        EXPECT_EQ(Notice(), c.notice);
        std::ifstream in(data.path() / "Arcade.dat", std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), c.file);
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
    EXPECT_EQ(controller->Game().LevelNumber, 3);
    EXPECT_EQ(SavedRecord().Level(), 3);
}

TEST_F(LevelFlowTest, TheLastLevelEndsTheGameWithOne) {
    // The last level is the shipped project's count, whatever the set has grown to.
    auto doc = murkhold::Utilities::LoadXml("murkholdArcade");
    ASSERT_TRUE(doc.has_value());
    const int last = murkhold::ProjectReader::FindNumberOfLevelsNode(*doc, "murkholdArcade");
    ASSERT_GE(last, 8);
    WriteLevel(last, "Hall " + std::to_string(last), kHall);
    StartGame(last);
    Play();
    TakeExit(1);
    FinishExit();
    EXPECT_EQ(Outcome(), 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameOverScene");
    EXPECT_EQ(SavedRecord().Level(), last + 1);

    // Starting again with that record ends at once, before any dialog.
    TearDown();
    SetUp();
    StartGame(last + 1);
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
        {"settings dialog",
         [](LevelFlowTest&) {
             engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                 ->Settings_Click();
         },
         0},
        {"exit dialog",
         [](LevelFlowTest&) {
             engine::GameObject::FindObjectOfType<Scenes::GameScene::CanvasManagerComponent>()
                 ->BtnExit_Click();
         },
         0},
        {"exit dialog of the HUD, time running", [](LevelFlowTest& t) { t.hud().BtnExit_Click(); }, 0},
        {"time scale 0", [](LevelFlowTest& t) { t.controller->Flow().Pause(); }, 0},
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
    controller->Flow().Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    controller->Flow().UnPause();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
}
