/*
 * Advances the current clock by one frame, or sets it back to its start.
 */
#include "engine/core/Time.h"

namespace engine {

std::time_t Time::Now() { return std::time(nullptr); }

void Time::BeginFrame(float unscaled) {
    Clock& c = sClock;
    c.unscaledDeltaTime = unscaled;
    c.deltaTime = unscaled * c.timeScale;
    c.unscaledTime += unscaled;
    c.time += c.deltaTime;
    ++c.frameCount;
}

// The fixed step, fixedDeltaTime, keeps its value through a reset.
void Time::Reset() {
    Clock& c = sClock;
    c.deltaTime = c.unscaledDeltaTime = 0;
    c.time = c.unscaledTime = 0;
    c.timeScale = 1;
    c.fixedAlpha = 1;
    c.frameCount = 0;
}

} // namespace engine
