#pragma once
// Plain block-letter text drawn with filled rectangles, for the engine's own screens (the test video,
// the shell's sample) that must not depend on a font file. ASCII only. Positions are target pixels
// (origin top-left); `scale` is the size of one letter pixel.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Renderer;

class DebugText {
public:
    static void Draw(Renderer& r, std::string_view text, Vector2 topLeft, float scale, Color color);
    // Drawn centred on a point.
    static void DrawCentred(Renderer& r, std::string_view text, Vector2 centre, float scale, Color color);
    static Vector2 Measure(std::string_view text, float scale);
};

} // namespace engine
