#pragma once
// The size of the output in pixels and the conversion between screen points (origin bottom-left, y up)
// and target pixels (origin top-left, y down).
#include "engine/core/Math.h"

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    // Set by the application shell (window size in pixels, or the offscreen size).
    static void SetSize(int w, int h);
    static Vector2 ToPixels(Vector2 screenPoint) {
        return {screenPoint.x, static_cast<float>(height()) - screenPoint.y};
    }
    static Vector2 FromPixels(Vector2 pixel) { return {pixel.x, static_cast<float>(height()) - pixel.y}; }

private:
    static inline int sWidth = 1280, sHeight = 720;
};

inline int Screen::width() { return sWidth; }
inline int Screen::height() { return sHeight; }
inline void Screen::SetSize(int w, int h) {
    sWidth = w;
    sHeight = h;
}

} // namespace engine
