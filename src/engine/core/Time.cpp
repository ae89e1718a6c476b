#include "engine/core/Time.h"

namespace engine {

std::time_t Time::Now() { return std::time(nullptr); }

void Time::BeginFrame(float unscaled) {
    sUnscaledDeltaTime = unscaled;
    sDeltaTime = unscaled * sTimeScale;
    sUnscaledTime += unscaled;
    sTime += sDeltaTime;
    ++sFrameCount;
}

void Time::Reset() {
    sDeltaTime = sUnscaledDeltaTime = 0;
    sTime = sUnscaledTime = 0;
    sTimeScale = 1;
    sFixedAlpha = 1;
    sFrameCount = 0;
}

} // namespace engine
