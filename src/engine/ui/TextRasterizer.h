#pragma once
// Turns text into textures for labels: glyphs in one colour on transparent pixels, laid out in lines
// with word wrap. Backed by SDL_ttf and a TrueType font found on the system (the
// DejaVu Sans family of Debian's fonts-dejavu-core) or in the assets ("Fonts/Interface",
// "Fonts/Interface-Bold"). Without any font, text is not drawn and one line says so in the log.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class FontStyle { Normal, Bold };

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths; // pixels, per line
    int lineHeight = 0;      // distance between line tops
    int width = 0, height = 0;
};

// Pixels as RGBA (R in the lowest byte), row-major from the top.
struct TextPixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;
};

class TextRasterizer {
public:
    // A font can be used (logs once when none is found).
    static bool Available(FontStyle style);
    // The font file used for a style; empty when none.
    static std::string FontPath(FontStyle style);

    static int LineHeight(int pixelSize, FontStyle style);
    // Width in pixels of one line of text.
    static int Measure(std::string_view text, int pixelSize, FontStyle style);
    // Breaks text into lines at newlines and, when wrapWidth > 0, between words (a word longer than
    // the width is broken between characters).
    static TextLayout Layout(std::string_view text, int pixelSize, FontStyle style, int wrapWidth);
    // The lines drawn one under the other in `color` (its alpha scales the glyph coverage); hAlign 0
    // left, 1 centre, 2 right within the layout width. With outline > 0 the glyphs are grown by that
    // many pixels on every side (the texture is 2 x outline larger and lines up when drawn that far up
    // and to the left).
    static TextPixels Render(const TextLayout& layout, int pixelSize, FontStyle style, int hAlign,
                             int outline, Color color);
    // How many times Render has run in this process (benchmarks check that labels that do not
    // change are not drawn again).
    static std::uint64_t RenderCount() { return sRenderCount; }

private:
    static inline std::uint64_t sRenderCount = 0;
};

} // namespace engine
