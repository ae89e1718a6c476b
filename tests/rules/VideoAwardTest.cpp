/*
 * Checks how a rewarded video shown from the level dialog pays out health and what the dialog
 * allows meanwhile. The fixture writes two tiny levels and an advertising configuration, then each
 * test starts the game with the dialog up. One test runs a whole video through WatchVideo, one
 * feeds each result straight to the callback, and one presses the buttons while the video loads
 * and plays. Health is compared in the HUD and the saved record, which agree at once only when no
 * hero exists yet.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Debug.h"
#include "engine/run/Advertisement.h"
#include "rules/GameSceneFixture.h"

using namespace gametest;
using Result = engine::Advertisement::ShowResult;

namespace {

class VideoAwardTest : public GameSceneTest {
public:
    // Also called by hand for each row of TheResultsOfAVideo, so it has to rebuild the levels and
    // the configuration from scratch every time.
    void SetUp() override {
        GameSceneTest::SetUp();
        WriteLevel(1, "Hall", {"#####", "#@..#", "#####"});
        WriteLevel(2, "Hall", {"#####", "#@..#", "#####"});
        fs::create_directories(assets.path() / "Config");
        fs::remove(assets.path() / "Config" / "murkhold.xml");
        std::ofstream(assets.path() / "Config" / "murkhold.xml")
            << "<configuration><advertising gameId=\"1234567\" testMode=\"true\"/></configuration>";
        engine::Resources::SetRoot(assets.path());
    }
    void TearDown() override { GameSceneTest::TearDown(); }
    bool AwardsShown() const { return levelDialog().PnlAwards->activeSelf(); }
    bool PreparationShown() const { return levelDialog().PnlAdInitialisation->activeSelf(); }
};

} // namespace

TEST_F(VideoAwardTest, AVideoWatchedToTheEndBeforeTheFirstLevel) {
    StartGame(1);
    controller->WatchVideo();
    EXPECT_TRUE(PreparationShown());
    EXPECT_FALSE(AwardsShown());
    // Time stands still behind the dialog; the service prepares and plays on the wall clock.
    ASSERT_TRUE(RunUntil([&] { return engine::Advertisement::isShowing(); }, 3));
    // The limit is the length of the video plus one second of slack.
    ASSERT_TRUE(RunUntil([&] { return AwardsShown(); }, engine::Advertisement::VideoSeconds + 1));
    EXPECT_FALSE(PreparationShown());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // Before any hero: into the record, saved at once; the HUD shows it; the hero starts with it.
    EXPECT_EQ(SavedRecord().Health(), murkhold::ProgressState::kNewGameHealth + 1000);
    EXPECT_EQ(hud().Health(), murkhold::ProgressState::kNewGameHealth + 1000);
    // The total must stay at 1000 above the new-game health: starting the level may neither lose
    // the award nor add it twice.
    Play();
    EXPECT_EQ(hud().Health(), murkhold::ProgressState::kNewGameHealth + 1000);
}

TEST_F(VideoAwardTest, TheResultsOfAVideo) {
    // The field gained is the change in HUD health across the callback; preparation tells whether
    // the panel switched on beforehand is still on afterwards, which only a finished video ends.
    struct Case {
        const char* name;
        bool heroExists;
        Result result;
        int gained;
        bool awards;
        bool preparation;
    } cases[] = {
        {"finished, after a level", true, Result::Finished, 1000, true, false},
        {"finished, before the first level", false, Result::Finished, 1000, true, false},
        {"skipped", true, Result::Skipped, 0, false, true},
        {"failed", false, Result::Failed, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first pass undoes the SetUp that GoogleTest ran, and the SetUp of the last pass is
        // matched by GoogleTest's own TearDown. Without this pair an award saved in one row would
        // raise the starting health of the next.
        TearDown();
        SetUp();
        StartGame(1);
        if (c.heroExists) Play();
        const int health = hud().Health();
        levelDialog().PnlAdInitialisation->SetActive(true); // as WatchVideo leaves it
        // Has to exist before the callback runs, or the message of the failed case would be
        // missed.
        engine::LogCapture log;
        controller->VideoAward().AdvertisementCallBack(c.result);
        EXPECT_EQ(hud().Health() - health, c.gained);
        EXPECT_EQ(AwardsShown(), c.awards);
        EXPECT_EQ(PreparationShown(), c.preparation);
        // Only an award before the hero exists reaches the file at once.
        EXPECT_EQ(SavedRecord().Health(),
                  murkhold::ProgressState::kNewGameHealth + (c.heroExists ? 0 : c.gained));
        // Compared both ways, so a skipped or finished video must not log the message.
        EXPECT_EQ(log.Contains("I swear this has never happened to me before"), c.result == Result::Failed);
    }
}

TEST_F(VideoAwardTest, PlayIsRefusedWhileTheVideoIsMadeReadyAndPlays) {
    StartGame(1);
    engine::Button* play = levelDialog().BtnPlay.get();
    engine::Button* video = levelDialog().BtnPlayVideo.get();
    ASSERT_TRUE(play && video);
    EXPECT_TRUE(play->IsInteractable());
    levelDialog().BtnPlayVideo_Click();
    Frame();
    // Loading: both buttons refused and drawn so; Play as the player presses it does nothing.
    EXPECT_FALSE(engine::Advertisement::isShowing());
    EXPECT_FALSE(play->IsInteractable());
    EXPECT_EQ(play->currentSelectionState(), engine::Selectable::SelectionState::Disabled);
    EXPECT_FALSE(video->IsInteractable());
    // Tried by both routes: Press goes through the disabled button, while BtnPlay_Click calls the
    // handler directly and so must refuse by itself.
    play->Press();
    levelDialog().BtnPlay_Click();
    Frame();
    EXPECT_TRUE(levelDialog().IsShown());
    EXPECT_EQ(hero(), nullptr) << "no level built";
    // Playing: still refused.
    ASSERT_TRUE(RunUntil([&] { return engine::Advertisement::isShowing(); }, 3));
    Frame();
    EXPECT_FALSE(play->IsInteractable());
    play->Press();
    Frame();
    EXPECT_TRUE(levelDialog().IsShown());
    // Over: Play starts the level, with the award.
    ASSERT_TRUE(RunUntil([&] { return play->IsInteractable(); }, engine::Advertisement::VideoSeconds + 1));
    EXPECT_FALSE(engine::Advertisement::isShowing());
    play->Press();
    Frame();
    EXPECT_FALSE(levelDialog().IsShown());
    ASSERT_NE(hero(), nullptr);
    EXPECT_EQ(hud().Health(), murkhold::ProgressState::kNewGameHealth + 1000);
}
