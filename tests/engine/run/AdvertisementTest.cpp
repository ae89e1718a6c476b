/*
 * Drives the advertisement service in steps of one sixtieth of a second and checks which result
 * each Show delivers, when, and how often. Ready initialises the service and steps frames until a
 * video can be shown; a test then calls Show with the callback from Record, which appends to
 * `results`. Comparing that whole list catches a result delivered twice as well as a wrong one.
 * Input is pushed between frames, and the service acts on it when the next frame runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/run/Advertisement.h"

using namespace engine;
using Result = Advertisement::ShowResult;

namespace {

class AdvertisementTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(1280, 720); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Keyboard::NewFrame();
            Engine::Current().Frame(1.0f / 60.0f);
        }
    }
    // Initialises the service and waits until the placement is ready.
    static void Ready() {
        Advertisement::Initialize("1234567", true);
        int frames = 0;
        // The limit of 1000 frames, about 17 seconds of engine time, turns a service that never
        // gets ready into a failed test instead of an endless loop.
        while (!Advertisement::IsReady("rewardedVideo") && frames < 1000) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(Advertisement::IsReady("rewardedVideo"));
        EXPECT_NEAR(frames / 60.0f, Advertisement::PreparationSeconds, 0.05f);
    }
    Advertisement::ResultCallback Record() {
        // The callback captures the fixture, so it must not be called after the test has ended.
        return [this](Result r) { results.push_back(r); };
    }
    std::vector<Result> results;
};

} // namespace

TEST_F(AdvertisementTest, ShowingBeforeTheServiceIsReadyFailsOnce) {
    Advertisement::Show("rewardedVideo", Record()); // not initialised
    EXPECT_TRUE(results.empty());                   // delivered on the next frame, not inside Show
    Frames(1);
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});

    Advertisement::Initialize("1234567", true);
    Advertisement::Show("rewardedVideo", Record()); // still preparing
    Frames(10);
    // The list was not cleared, so it holds one failure from each Show. A Show during preparation
    // fails and does not wait for the video.
    EXPECT_EQ(results, (std::vector<Result>{Result::Failed, Result::Failed}));
    EXPECT_FALSE(Advertisement::isShowing());

    Advertisement::Reset();
    Advertisement::Initialize("", true); // no identifier: the service stays off
    Frames(120);
    EXPECT_FALSE(Advertisement::IsReady());
}

TEST_F(AdvertisementTest, AVideoWatchedToTheEndFinishesOnceEvenWhilePaused) {
    Ready();
    Advertisement::Show("rewardedVideo", Record());
    EXPECT_TRUE(Advertisement::isShowing());
    EXPECT_FALSE(Advertisement::IsReady()); // a second one would fail
    Advertisement::Show("rewardedVideo", Record());
    Frames(1);
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});
    // Drops the refused second Show's failure, so that what follows belongs to the first video,
    // which is still running.
    results.clear();

    Time::timeScale(0);
    // One frame has already run since Show, so this stops one frame short of the full length. The
    // two frames after it carry the video past its end. With the time scale at 0, it can only get
    // there by counting unscaled time.
    Frames(static_cast<int>(Advertisement::VideoSeconds * 60) - 2);
    EXPECT_TRUE(results.empty());
    Frames(2);
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
    EXPECT_FALSE(Advertisement::isShowing());
    // Ten more seconds must not deliver the result again.
    Frames(600);
    EXPECT_EQ(results, std::vector<Result>{Result::Finished});
    Time::timeScale(1);
    EXPECT_TRUE(Advertisement::IsReady()); // prepared the next one meanwhile
}

TEST_F(AdvertisementTest, SkipAppearsAfterAMomentAndTheGameSeesNoPointer) {
    Ready();
    Advertisement::Show("rewardedVideo", Record());
    Frames(1);
    EXPECT_FALSE(Advertisement::SkipButton());
    // Pointer events while the video is up are the video's: the game's interface gets nothing.
    PointerInput::Push({PointerEvent::Type::Down, 0, {100, 100}});
    EXPECT_TRUE(PointerInput::TakeAll().empty());

    // With the frame already run, this is one frame more than the delay before the button appears.
    Frames(static_cast<int>(Advertisement::SkipAfterSeconds * 60));
    auto skip = Advertisement::SkipButton();
    ASSERT_TRUE(skip);
    Vector2 c = skip->center();
    // A press that starts outside the button and ends on it is no click.
    PointerInput::Push({PointerEvent::Type::Down, -1, {10, 700}});
    PointerInput::Push({PointerEvent::Type::Up, -1, c});
    Frames(1);
    EXPECT_TRUE(results.empty());
    // Press and release go in separate frames, so the service has to remember between frames that
    // the press began on the button.
    PointerInput::Push({PointerEvent::Type::Down, -1, c});
    Frames(1);
    PointerInput::Push({PointerEvent::Type::Up, -1, c});
    Frames(1);
    EXPECT_EQ(results, std::vector<Result>{Result::Skipped});
    EXPECT_FALSE(Advertisement::isShowing());
    // Afterwards pointers reach the game again.
    PointerInput::Push({PointerEvent::Type::Down, 0, {100, 100}});
    EXPECT_EQ(PointerInput::TakeAll().size(), 1u);
    Frames(600);
    // The skipped video must not also report that it finished.
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(AdvertisementTest, EscapeSkipsAndIsNotPassedOnToTheGame) {
    Ready();
    Advertisement::Show("rewardedVideo", Record());
    Keyboard::Press(Key::Escape); // too early: the skip button is not up yet
    Frames(1);
    // Released so that the later Press counts as a new one.
    Keyboard::Release(Key::Escape);
    Frames(static_cast<int>(Advertisement::SkipAfterSeconds * 60));
    EXPECT_TRUE(results.empty());
    Keyboard::Press(Key::Escape);
    Keyboard::NewFrame();
    Engine::Current().Frame(1.0f / 60.0f);
    EXPECT_EQ(results, std::vector<Result>{Result::Skipped});
    // Asked before the next NewFrame, while the press would still count as new, so false means the
    // service consumed it.
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::Escape));
}

TEST_F(AdvertisementTest, TheVideoCoversTheScreen) {
    auto target = Renderer::CreateOffscreen(320, 180);
    ASSERT_TRUE(target);
    Renderer::SetCurrent(target.get());
    Screen::SetSize(320, 180);
    Ready();
    Advertisement::Show("rewardedVideo", Record());
    target->Clear(Color(1, 0, 0));
    Frames(1);
    auto px = target->ReadPixels();
    ASSERT_EQ(px.size(), 320u * 180u);
    // Red is the lowest byte: the cleared target would give 0xff here.
    EXPECT_EQ(px[5 * 320 + 5] & 0xffu, 0x08u); // the dark background, not the red beneath
    int bright = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 0; x < 320; ++x)
            bright += (px[static_cast<std::size_t>(y) * 320 + x] & 0xffu) > 200 ? 1 : 0;
    EXPECT_GT(bright, 20); // the title
    // The target is local to this test, so the renderer must let go of it before it is destroyed.
    Renderer::SetCurrent(nullptr);
}
