#pragma once
// Game time: the scaled frame delta, the fixed step, the global time scale and the wall clock.
#include <cstdint>
#include <ctime>

namespace engine {

class Engine;

// One engine's clock.
struct Clock {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float time = 0;
    float unscaledTime = 0;
    float timeScale = 1;
    float fixedAlpha = 1;
    std::int64_t frameCount = 0;
};

// The current engine's clock (Engine.h). Game code reads the time everywhere, so a hand-down would
// touch every caller: the engine that becomes current swaps its clock in here (and the one before
// parks its own), and reading the time stays one load.
class Time {
public:
    static float deltaTime() { return sClock.deltaTime; } // scaled; 0 while the time scale is 0
    static float unscaledDeltaTime() { return sClock.unscaledDeltaTime; }
    static float fixedDeltaTime() { return sClock.fixedDeltaTime; } // 0.02 s of game time
    static float time() { return sClock.time; }                     // scaled game time since start
    static float unscaledTime() { return sClock.unscaledTime; }
    static float realtimeSinceStartup() { return sClock.unscaledTime; }
    static float timeScale() { return sClock.timeScale; }
    static void timeScale(float scale) { sClock.timeScale = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return sClock.frameCount; }
    // Interpolation factor of the current frame between the last two fixed steps (0..1).
    static float fixedAlpha() { return sClock.fixedAlpha; }
    // Wall-clock date and time in seconds since the epoch (real, even in headless runs).
    static std::time_t Now();

    // Engine side: start of a frame with `unscaled` seconds of real (or simulated) time.
    static void BeginFrame(float unscaled);
    static void SetFixedAlpha(float a) { sClock.fixedAlpha = a; }
    static void Reset();

private:
    friend class Engine;
    // Without an engine (tools, start-up) the time reads as at the start.
    static inline Clock sClock;
};

} // namespace engine
