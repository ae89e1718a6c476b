/*
 * Draws text as filled rectangles: stb_easy_font lays the string out as quads from the origin, and
 * Draw scales each one, shifts it to the wanted corner and hands it to the renderer. DrawCentred
 * gets that corner from half of what Measure returns.
 */
#include "engine/render/DebugText.h"

#include <string>
#include <vector>

#include "engine/render/Renderer.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {
// Has the layout stb_easy_font writes, three floats and four colour bytes; any other would misread
// the buffer.
struct QuadVertex {
    float x, y, z;
    unsigned char color[4];
};
} // namespace

void DebugText::Draw(Renderer& r, std::string_view text, Vector2 topLeft, float scale, Color color) {
    std::string s(text);
    std::vector<QuadVertex> buffer(s.size() * 80 + 16);
    int quads = stb_easy_font_print(0, 0, s.data(), nullptr, buffer.data(),
                                    static_cast<int>(buffer.size() * sizeof(QuadVertex)));
    for (int q = 0; q < quads; ++q) {
        // Four vertices make a quad; the first and third are opposite corners, enough for an
        // upright rectangle.
        const QuadVertex& a = buffer[static_cast<std::size_t>(q) * 4];
        const QuadVertex& c = buffer[static_cast<std::size_t>(q) * 4 + 2];
        r.FillRect(
            Rect(topLeft.x + a.x * scale, topLeft.y + a.y * scale, (c.x - a.x) * scale, (c.y - a.y) * scale),
            color);
    }
}

void DebugText::DrawCentred(Renderer& r, std::string_view text, Vector2 centre, float scale, Color color) {
    Vector2 size = Measure(text, scale);
    Draw(r, text, {centre.x - size.x / 2, centre.y - size.y / 2}, scale, color);
}

Vector2 DebugText::Measure(std::string_view text, float scale) {
    std::string s(text);
    // The letters' height without the blank line below them that stb_easy_font counts.
    return {static_cast<float>(stb_easy_font_width(s.data())) * scale, 7.0f * scale};
}

} // namespace engine
