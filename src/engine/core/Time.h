#pragma once
// Game time: the scaled frame delta, the fixed step, the global time scale and the wall clock.
#include <cstdint>
#include <ctime>

namespace engine {

class Time {
public:
    static float deltaTime() { return sDeltaTime; }              // scaled; 0 while the time scale is 0
    static float unscaledDeltaTime() { return sUnscaledDeltaTime; }
    static float fixedDeltaTime() { return sFixedDeltaTime; }    // 0.02 s of game time
    static float time() { return sTime; }                        // scaled game time since start
    static float unscaledTime() { return sUnscaledTime; }
    static float realtimeSinceStartup() { return sUnscaledTime; }
    static float timeScale() { return sTimeScale; }
    static void timeScale(float scale) { sTimeScale = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return sFrameCount; }
    // Interpolation factor of the current frame between the last two fixed steps (0..1).
    static float fixedAlpha() { return sFixedAlpha; }
    // Wall-clock date and time in seconds since the epoch (real, even in headless runs).
    static std::time_t Now();

    // Engine side: start of a frame with `unscaled` seconds of real (or simulated) time.
    static void BeginFrame(float unscaled);
    static void SetFixedAlpha(float a) { sFixedAlpha = a; }
    static void Reset();

private:
    static inline float sDeltaTime = 0;
    static inline float sUnscaledDeltaTime = 0;
    static inline float sFixedDeltaTime = 0.02f;
    static inline float sTime = 0;
    static inline float sUnscaledTime = 0;
    static inline float sTimeScale = 1;
    static inline float sFixedAlpha = 1;
    static inline std::int64_t sFrameCount = 0;
};

} // namespace engine
