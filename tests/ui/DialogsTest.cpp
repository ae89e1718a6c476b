/*
 * Drives the dialogs of the built game canvas by pointer clicks, arrow keys and direct handler
 * calls, and checks their effect on the clock, the settings record, the opacity of the controls
 * and the music. Every test starts from the fixture's new engine, canvas and fake controller.
 * Click pushes a press and a release at an object's centre and then runs one frame, so its effect
 * can be checked on the next line. The time scale is shared state: the menu buttons park it in the
 * controller's currentTimeScale and set it to 0, and closing a dialog reads it back from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "ui/GameCanvasFixture.h"

using namespace engine;

namespace {

class DialogsTest : public GameCanvasTest {
protected:
    void SetUp() override {
        GameCanvasTest::SetUp();
        // Has to follow the base SetUp, which renews the engine; audio opened earlier would belong
        // to the engine being replaced.
        Engine::Current().audio().OpenSilent();
        Frame(); // the dialogs are set up
    }
    void TearDown() override {
        GameCanvasTest::TearDown();
        Engine::Current().audio().OpenSilent();
    }
    murkhold::SettingsState& settings() { return controller->settings; }
    Slider& slider() { return *ui.settingsDialog->JoyPadSlider; }
    Toggle& sound() { return *ui.settingsDialog->SoundToggle; }
    Toggle& music() { return *ui.settingsDialog->MusicToggle; }
    // Opacity of the controls used in play, as distinct from JoyPadCanvasGroup, the sample inside
    // the dialog.
    float controlsAlpha() { return ui.controls->Group->alpha(); }
};

} // namespace

// Runs three ways of closing at two speeds, six passes in all. The 0.5 passes show that closing
// restores the saved scale, since a close that simply wrote 1 would pass at normal speed.
TEST_F(DialogsTest, EveryWayOfClosingPutsTheSavedTimeScaleBack) {
    struct Case {
        const char* name;
        const char* open;
        const char* close;
    } cases[] = {
        {"settings, cancel", "BtnSettings", "BtnSettingsClose"},
        {"settings, accept", "BtnSettings", "BtnSettingsAccept"},
        {"exit, stay", "BtnExit", "BtnExitClose"},
    };
    for (const Case& c : cases) {
        for (float running : {1.0f, 0.5f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(running));
            Time::timeScale(running);
            Click(c.open);
            EXPECT_EQ(Time::timeScale(), 0);
            EXPECT_FLOAT_EQ(controller->currentTimeScale, running);
            EXPECT_TRUE(ui.canvasManager->AnyDialogShown());
            EXPECT_TRUE(ui.background->IsShown());
            Click(c.close);
            EXPECT_FLOAT_EQ(Time::timeScale(), running);
            EXPECT_FALSE(ui.canvasManager->AnyDialogShown());
            EXPECT_FALSE(ui.background->IsShown());
        }
    }
}

TEST_F(DialogsTest, LeavingRestoresTheScaleAndGoesToTheMainMenu) {
    // An empty callback is enough, as the test only needs this name to become the active scene.
    SceneManager::Register("MainMenuScene", [] {});
    Time::timeScale(1);
    Click("BtnExit");
    EXPECT_EQ(Time::timeScale(), 0);
    // This click replaces the scene, so the fixture's controller and ui pointers must not be
    // followed afterwards. The checks below read only static state and the data directory.
    Click("BtnExitAccept");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenuScene");
    // The game scene is gone (the controller with it) and nothing was saved.
    EXPECT_TRUE(std::filesystem::is_empty(data.path()));
}

// This handler opens the exit dialog without saving or stopping the clock, yet closing still
// applies the saved scale, so the clock goes from 1 to 0.75. The value 0.75 differs from both the
// running 1 and the fixture's initial -1, which keeps the sources apart.
TEST_F(DialogsTest, TheHudsOwnExitButtonDoesNotPause) {
    controller->currentTimeScale = 0.75f;
    ui.hud->BtnExit_Click();
    EXPECT_TRUE(ui.exitDialog->IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(controller->currentTimeScale, 0.75f);
    ui.exitDialog->BtnClose_Click();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.75f);
}

TEST_F(DialogsTest, SettingsDialogShowsAndAppliesTheSettings) {
    settings().Transparency(0.4f);
    settings().SoundOnOff(0);
    settings().MusicOnOff(1);
    // Set by hand to match the record, so that the 0.4 check after the slider moves proves the
    // preview left the real controls alone.
    ui.controls->Group->alpha(0.4f);
    Click("BtnSettings");
    EXPECT_FLOAT_EQ(slider().value(), 0.4f);
    EXPECT_FALSE(sound().isOn());
    EXPECT_TRUE(music().isOn());
    // Moving the slider previews on the sample only.
    slider().value(0.8f);
    EXPECT_FLOAT_EQ(ui.settingsDialog->JoyPadCanvasGroup->alpha(), 0.8f);
    EXPECT_FLOAT_EQ(controlsAlpha(), 0.4f);
    sound().isOn(true);
    Click("BtnSettingsAccept");
    EXPECT_FLOAT_EQ(settings().Transparency(), 0.8f);
    EXPECT_EQ(settings().SoundOnOff(), 1);
    EXPECT_FLOAT_EQ(controlsAlpha(), 0.8f);
    // Saved: a fresh record reads the same.
    murkhold::SettingsState saved("Settings.dat");
    ASSERT_TRUE(saved.Load());
    EXPECT_FLOAT_EQ(saved.Transparency(), 0.8f);
    EXPECT_EQ(saved.SoundOnOff(), 1);
}

TEST_F(DialogsTest, CancelLeavesSettingsAndControlsAlone) {
    settings().Transparency(0.4f);
    ui.controls->Group->alpha(0.4f);
    Click("BtnSettings");
    slider().value(0.9f);
    sound().isOn(false);
    Click("BtnSettingsClose");
    EXPECT_FLOAT_EQ(settings().Transparency(), 0.4f);
    // This test never writes the sound flag to the record, so 1 is its starting value; only the
    // toggle was switched off.
    EXPECT_EQ(settings().SoundOnOff(), 1);
    EXPECT_FLOAT_EQ(controlsAlpha(), 0.4f);
    // Neither setting a value on the record nor cancelling writes the file; accepting does.
    EXPECT_FALSE(settings().CallFileExists());
}

TEST_F(DialogsTest, TransparencyOutOfRangeIsIgnoredButTheRestIsSaved) {
    settings().Transparency(0.6f);
    // Widens the slider down to 0 so that 0.05 lies within its range and the refusal has to come
    // from accepting.
    slider().minValue(0);
    Click("BtnSettings");
    slider().value(0.05f);
    music().isOn(false);
    Click("BtnSettingsAccept");
    // Accepting is not all or nothing: 0.05 is dropped, leaving 0.6 in the record and on the
    // controls, while the music flag below still reaches the file.
    EXPECT_FLOAT_EQ(settings().Transparency(), 0.6f);
    EXPECT_FLOAT_EQ(controlsAlpha(), 0.6f);
    murkhold::SettingsState saved("Settings.dat");
    ASSERT_TRUE(saved.Load());
    EXPECT_EQ(saved.MusicOnOff(), 0);
}

TEST_F(DialogsTest, MusicStopsAtOnceAndStartsOnlyWhenSilent) {
    GameObject* root = GameObject::Create("Project");
    auto* source = root->AddComponent<AudioSource>();
    source->playOnAwake(false);
    source->music(true);
    source->loop(true);
    // One second of silence, 44100 samples at 44100 Hz. Looping keeps the source playing however
    // many frames the clicks run, so only the toggle can stop it.
    source->clip(AudioClip::FromSamples("tune", std::vector<float>(44100, 0.0f), 44100));
    source->Play();
    // Handed out through MusicSource(). The fixture leaves it null, so the other tests that accept
    // settings do so without a source.
    controller->music = source;

    Click("BtnSettings");
    music().isOn(false);
    Click("BtnSettingsAccept");
    EXPECT_FALSE(source->isPlaying());

    Click("BtnSettings");
    music().isOn(true);
    Click("BtnSettingsAccept");
    EXPECT_TRUE(source->isPlaying());
}

// IsShown follows the canvas group's alpha, not a separate flag: 0.99 already counts as not shown,
// and AnyDialogShown agrees.
TEST_F(DialogsTest, ShownMeansFullyOpaque) {
    ui.settingsDialog->Show();
    EXPECT_TRUE(ui.settingsDialog->IsShown());
    ui.settingsDialog->gameObject().GetComponent<CanvasGroup>()->alpha(0.99f);
    EXPECT_FALSE(ui.settingsDialog->IsShown());
    EXPECT_FALSE(ui.canvasManager->AnyDialogShown());
}

TEST_F(DialogsTest, LevelDialogButtonsReachTheController) {
    ui.background->Show();
    ui.levelDialog->Show();
    ui.levelDialog->PnlAwards->SetActive(true);
    Click("BtnLevelAward");
    EXPECT_FALSE(ui.levelDialog->PnlAwards->activeSelf());
    Click("BtnPlayVideo");
    Click("BtnPlay");
    // The list is compared whole and in order, so it also shows that the award button only closed
    // its panel and asked nothing of the controller.
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"WatchVideo", "ContinueToLevel"}));
}

// Of 0.05 s, the first frame uses 0.025. The ten paused frames use none, and the next 0.025 brings
// the timer to its end, where it goes back to the idle value -1.
TEST_F(DialogsTest, FlashHidesWhenItsGameTimeHasPassed) {
    ui.flash->Show(0.05f);
    Frame(0.025f);
    EXPECT_TRUE(ui.flash->Group->IsShown());
    Time::timeScale(0);
    for (int i = 0; i < 10; ++i)
        Frame(0.025f);
    EXPECT_TRUE(ui.flash->Group->IsShown()); // paused: no game time passes
    Time::timeScale(1);
    Frame(0.025f);
    EXPECT_FALSE(ui.flash->Group->IsShown());
    EXPECT_FLOAT_EQ(ui.flash->FlashTimer(), -1);
    // A hidden group that still blocked raycasts would swallow clicks meant for what lies beneath
    // it.
    EXPECT_FALSE(ui.flash->Group->blocksRaycasts());

    // Without a canvas group Show and Hide do nothing.
    ui.flash->Group = nullptr;
    ui.flash->Show(1);
    EXPECT_FLOAT_EQ(ui.flash->FlashTimer(), -1);
}

TEST_F(DialogsTest, TheArrowsReachEveryControlOfTheSettingsDialogAtEitherSize) {
    struct Size {
        int w, h;
    };
    for (Size size : {Size{1920, 1080}, Size{1280, 720}}) {
        SCOPED_TRACE(size.w);
        engine::Screen::SetSize(size.w, size.h);
        ui.canvasManager->Settings_Click();
        // Press and release each get their own input step and frame, so a repeated arrow counts as
        // a new press and not as a held key.
        auto tap = [](engine::Key k) {
            engine::Keyboard::Press(k);
            engine::Keyboard::NewFrame();
            Frame();
            engine::Keyboard::Release(k);
            engine::Keyboard::NewFrame();
            Frame();
        };
        // Gives an empty string when nothing is focused, so lost focus shows up in the compared
        // walk instead of crashing the test.
        auto focused = [&] {
            engine::Selectable* s = ui.navigator->focused();
            return s ? s->gameObject().name() : std::string();
        };
        Frame();
        EXPECT_EQ(focused(), "BtnSettingsAccept");
        std::vector<std::string> walk;
        for (engine::Key k : {engine::Key::Up, engine::Key::Right, engine::Key::Up, engine::Key::Left,
                              engine::Key::Down, engine::Key::Down, engine::Key::Right}) {
            tap(k);
            walk.push_back(focused());
        }
        // From BtnSettingsAccept, Up reaches the music toggle, Right finds nothing and stays, Up
        // reaches sound, Left the slider, Down the close button, a second Down stays, and Right
        // returns to the start.
        EXPECT_EQ(walk,
                  (std::vector<std::string>{"MusicToggle", "MusicToggle", "SoundToggle", "JoyPadSlider",
                                            "BtnSettingsClose", "BtnSettingsClose", "BtnSettingsAccept"}));
        // Closing lets the next size start from a newly opened dialog with focus on the accept
        // button again.
        ui.canvasManager->SettingsClose_Click();
        Frame();
    }
}
