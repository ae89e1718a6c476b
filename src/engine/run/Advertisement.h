#pragma once
// The rewarded-video service. This one is local: after Initialize, a placement gets ready after a
// short preparation (1.5 s of real time); Show covers the screen with a test video (a title, a moving
// marker, a 5-second countdown and, after 2 seconds, a Skip button; Escape or the game pad's B skip
// too) and then calls
// the callback exactly once, on the main thread, at the start of a frame: Finished when the video ran
// to its end, Skipped when the player skipped it, Failed when the service was not initialised or the
// placement was not ready (or another video is showing). After each video the placement prepares
// again. The video runs on the unscaled clock, so it plays while the game is paused, and it takes all
// pointer and keyboard input while shown. The callback runs even if the scene changed meanwhile:
// capture weak references.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"

namespace engine {

class Advertisement final : public EngineSystem {
public:
    enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };
    using ResultCallback = std::function<void(ShowResult)>;

    static constexpr float PreparationSeconds = 1.5f;
    static constexpr float VideoSeconds = 5.0f;
    static constexpr float SkipAfterSeconds = 2.0f;

    // Starts preparing; calling it again (with any identifier) keeps the service as it is.
    static void Initialize(std::string_view gameId, bool testMode);
    static bool isInitialized();
    // An empty placement is the service's default one.
    static bool IsReady(std::string_view placement = {});
    static void Show(std::string_view placement, ResultCallback callback);
    static bool isShowing();
    // The Skip button while it is on screen, in screen points (origin bottom-left).
    static std::optional<Rect> SkipButton();
    // Forgets everything (no callback is called); for tests.
    static void Reset();

    int Order() const override { return OverlayOrder; }
    // The test video covers the world and the interface.
    int renderOrder() const override { return RenderOrderInterface + OverlayOrder; }
    void PreFrame() override;
    void Render() override;

private:
    friend class Engine;
    Advertisement() = default;
    static Advertisement& Instance();
    void Begin(ResultCallback callback);
    void End(ShowResult result);
    bool Intercept(int type, Vector2 position);

    bool mInitialized = false;
    float mPreparing = 0; // seconds left until ready
    bool mShowing = false;
    std::int64_t mShownFrame = -1;
    float mElapsed = 0;
    bool mSkipPressed = false;
    bool mSkipRequested = false;
    std::string mPlacement;
    ResultCallback mCallback;
    std::vector<ResultCallback> mFailed; // delivered at the start of the next frame
};

} // namespace engine
