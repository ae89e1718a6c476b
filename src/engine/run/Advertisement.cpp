/*
 * Plays a stand-alone test video over the game and reports how it ended through a callback. Show
 * either starts the video through Begin or queues the callback as failed; PreFrame then hands out
 * queued failures, counts down the preparation, advances the clock and calls End on a skip or at
 * full length. While mShowing is true the keyboard is blocked and Intercept swallows the pointer,
 * so each way out must undo both. The static functions act on the current engine's service, whose
 * state is shared by all placements.
 */
#include "engine/run/Advertisement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/PointerInput.h"
#include "engine/render/DebugText.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Catches whatever the callback throws, so one bad callback neither stops the others waiting in
// PreFrame nor breaks the frame. An empty callback is allowed and skipped.
void Deliver(const Advertisement::ResultCallback& callback, Advertisement::ShowResult result) {
    if (!callback) return;
    try {
        callback(result);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("exception in the advertisement callback: ") + e.what());
    } catch (...) {
        Debug::LogError("exception in the advertisement callback");
    }
}

// 1 on a screen 720 high, 1.5 on one 1080 high.
float UiScale() { return static_cast<float>(Screen::height()) / 720.0f; }

} // namespace

Advertisement& Engine::MakeAds() { return *(mAds = &Service<Advertisement>()); }

// The static calls are the game's; they go to the current engine's service.
Advertisement& Advertisement::Instance() { return Engine::Current().ads(); }

// Only the first call with an identifier counts. After an empty one the service stays
// uninitialised, so Show reports Failed until a later call names one.
void Advertisement::Initialize(std::string_view gameId, bool testMode) {
    Advertisement& a = Instance();
    if (a.mInitialized) return;
    if (gameId.empty()) {
        Debug::LogWarning("advertising: no game identifier; the service stays off");
        return;
    }
    a.mInitialized = true;
    a.mPreparing = PreparationSeconds;
    if (!testMode) Debug::Log("advertising: only the local test video is available");
}

bool Advertisement::isInitialized() { return Instance().mInitialized; }

// The placement is ignored: one preparation timer and one video serve every name.
bool Advertisement::IsReady(std::string_view /*placement*/) {
    const Advertisement& a = Instance();
    return a.mInitialized && !a.mShowing && a.mPreparing <= 0;
}

bool Advertisement::isShowing() { return Instance().mShowing; }

void Advertisement::Show(std::string_view placement, ResultCallback callback) {
    Advertisement& a = Instance();
    if (!IsReady(placement)) {
        Debug::LogWarning("advertising: cannot show " + std::string(placement) +
                          (a.mInitialized ? (a.mShowing ? ": another video is showing" : ": not ready")
                                          : ": not initialised"));
        // Queued rather than called here, so the caller never gets its callback from inside Show;
        // PreFrame delivers it.
        a.mFailed.push_back(std::move(callback));
        return;
    }
    a.mPlacement = std::string(placement);
    a.Begin(std::move(callback));
}

void Advertisement::Begin(ResultCallback callback) {
    mShowing = true;
    mShownFrame = Time::frameCount();
    mElapsed = 0;
    mSkipPressed = mSkipRequested = false;
    mCallback = std::move(callback);
    Keyboard::SetBlocked(true);
    // The interceptor holds a bare pointer to this service, so End and Reset both remove it.
    PointerInput::SetInterceptor(
        [this](const PointerEvent& e) { return Intercept(static_cast<int>(e.type), e.position); });
}

bool Advertisement::Intercept(int type, Vector2 position) {
    if (!mShowing) return false;
    auto skip = SkipButton();
    // Before the button appears SkipButton is empty and nothing counts as inside. A press begun at
    // 1.9 s and released on the button at 2.1 s therefore does not skip; press and release must
    // both land on it.
    bool inside = skip && skip->Contains(position);
    auto t = static_cast<PointerEvent::Type>(type);
    if (t == PointerEvent::Type::Down) mSkipPressed = inside;
    if (t == PointerEvent::Type::Up) {
        if (mSkipPressed && inside) mSkipRequested = true;
        mSkipPressed = false;
    }
    return true; // the game beneath never sees the pointer while the video is up
}

// Input is given back and the state settled before the callback runs. A Show made from inside the
// callback finds the preparation restarted at 1.5 s, so it is queued as failed.
void Advertisement::End(ShowResult result) {
    mShowing = false;
    PointerInput::SetInterceptor({});
    Keyboard::SetBlocked(false);
    Keyboard::ConsumeFrame(); // the key that skipped the video is not the game's
    mPreparing = PreparationSeconds;
    // Taken out of the member first, so the callback may call Show or Reset without destroying the
    // function that is running.
    ResultCallback callback = std::move(mCallback);
    mCallback = {};
    Deliver(callback, result);
}

std::optional<Rect> Advertisement::SkipButton() {
    const Advertisement& a = Instance();
    if (!a.mShowing || a.mElapsed < SkipAfterSeconds) return std::nullopt;
    float s = UiScale();
    float w = 220 * s, h = 90 * s, margin = 40 * s;
    // On a 1280 x 720 screen: x = 1280 - 40 - 220 = 1020, y = 40, 220 wide and 90 high.
    return Rect(static_cast<float>(Screen::width()) - margin - w, margin, w, h);
}

void Advertisement::PreFrame() {
    const float dt = Time::unscaledDeltaTime();
    // Moved out before the loop: a callback that calls Show may append to mFailed, which would
    // upset the iteration. Such a new failure waits for the next frame.
    auto failed = std::move(mFailed);
    mFailed.clear();
    for (auto& cb : failed)
        Deliver(cb, ShowResult::Failed);

    if (mInitialized && !mShowing && mPreparing > 0) mPreparing -= dt;
    if (!mShowing) return;
    // Time before the frame that put the video up does not count towards it.
    if (Time::frameCount() != mShownFrame) mElapsed += dt;
    PointerInput::TakeAll(); // what the interface has not taken yet
    bool skipVisible = mElapsed >= SkipAfterSeconds;
    const bool padSkip = Gamepad::connected() && Gamepad::GetButtonDown(GamepadButton::B);
    // Tested before the end of the video, so a skip in the very last frame counts as Skipped.
    if (skipVisible && (mSkipRequested || Keyboard::RawKeyDown(Key::Escape) || padSkip)) {
        Gamepad::ConsumeButtonDown(GamepadButton::B); // the skip is not also the game's Back
        End(ShowResult::Skipped);
        return;
    }
    mSkipRequested = false;
    // The tolerance absorbs rounding in the summed frame times, which could otherwise cost an
    // extra frame.
    if (mElapsed >= VideoSeconds - 1e-4f) End(ShowResult::Finished);
}

void Advertisement::Render() {
    Renderer* r = Renderer::Current();
    if (!mShowing || !r) return;
    const float w = static_cast<float>(r->width()), h = static_cast<float>(r->height());
    const float s = h / 720.0f;
    r->SetClip(std::nullopt);
    r->FillRect(Rect(0, 0, w, h), Color(0.03f, 0.03f, 0.06f));
    DebugText::DrawCentred(*r, "Test video", {w / 2, 90 * s}, 7 * s, Color::white());
    DebugText::DrawCentred(*r, mPlacement.empty() ? "rewarded video" : mPlacement, {w / 2, 150 * s}, 3 * s,
                           Color(0.6f, 0.6f, 0.7f));

    // A marker circling the countdown, so the "video" visibly plays.
    const float t = mElapsed;
    // 2.4 radians a second, a full circle in about 2.6 s.
    const float angle = t * 2.4f;
    const float radius = 150 * s, size = 46 * s;
    Vector2 c{w / 2 + std::cos(angle) * radius, h / 2 + std::sin(angle) * radius};
    Color marker(0.5f + 0.5f * std::sin(t * 3.1f), 0.6f + 0.4f * std::sin(t * 1.7f + 2), 1.0f);
    r->FillRect(Rect(c.x - size / 2, c.y - size / 2, size, size), marker);

    // Rounded up, so 4.8 s left shows 5 and the number reaches 0 only when no time is left.
    int remaining = static_cast<int>(std::ceil(std::max(0.0f, VideoSeconds - mElapsed)));
    DebugText::DrawCentred(*r, std::to_string(remaining), {w / 2, h / 2}, 16 * s, Color(1, 0.85f, 0.3f));

    // Progress along the bottom.
    float progress = std::clamp(mElapsed / VideoSeconds, 0.0f, 1.0f);
    r->FillRect(Rect(0, h - 10 * s, w, 10 * s), Color(0.15f, 0.15f, 0.2f));
    r->FillRect(Rect(0, h - 10 * s, w * progress, 10 * s), Color(1, 0.85f, 0.3f));

    if (auto skip = SkipButton()) {
        // The button's rectangle has its origin at the bottom left, while drawing runs downwards
        // from the top, so its upper edge (yMax) becomes the pixel rectangle's y.
        Vector2 topLeft = Screen::ToPixels({skip->x, skip->yMax()});
        Rect px(topLeft.x, topLeft.y, skip->width, skip->height);
        float b = 4 * s;
        r->FillRect(px, Color(0.85f, 0.85f, 0.9f));
        r->FillRect(Rect(px.x + b, px.y + b, px.width - 2 * b, px.height - 2 * b),
                    mSkipPressed ? Color(0.35f, 0.35f, 0.45f) : Color(0.12f, 0.12f, 0.18f));
        DebugText::DrawCentred(*r, "Skip", px.center(), 5 * s, Color::white());
    }
}

// Input is released only if a video is up, since only Begin takes it. Pending callbacks are
// dropped uncalled.
void Advertisement::Reset() {
    Advertisement& a = Instance();
    if (a.mShowing) {
        PointerInput::SetInterceptor({});
        Keyboard::SetBlocked(false);
    }
    a.mInitialized = false;
    a.mPreparing = 0;
    a.mShowing = a.mSkipPressed = a.mSkipRequested = false;
    a.mElapsed = 0;
    a.mPlacement.clear();
    a.mCallback = {};
    a.mFailed.clear();
}

} // namespace engine
