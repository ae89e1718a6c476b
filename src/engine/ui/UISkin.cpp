/*
 * Paints the interface sprites in code, pixel by pixel, the first time UISkin::Get is called. The
 * constructor draws each one on a small Canvas2, either with fills and rings or from rows of
 * characters, and Canvas2::Sprite turns the pixels into a texture with slice borders. Pixels are
 * replaced, not blended, so the order of the drawing calls decides what remains. Sprites for the
 * states of one control share size and borders, so swapping them does not disturb its layout.
 */
#include "engine/ui/UISkin.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// t = 0 gives a and t = 1 gives b. Alpha is mixed as well, and t is not clamped.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// A small pixel buffer, row by row with y = 0 at the top. It starts fully transparent, so whatever
// is not painted stays see-through.
struct Canvas2 {
    int w, h;
    std::vector<std::uint32_t> px;
    Canvas2(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, 0) {}
    // Coordinates outside the canvas are ignored, so shapes may run past the edge.
    void Set(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = Pack(c);
    }
    void Fill(int x0, int y0, int x1, int y1, Color c) { // inclusive
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, c);
    }
    // One ring of a box, `inset` pixels from the edge: top and left in `tl`, bottom and right in `br`.
    void Ring(int inset, Color tl, Color br) {
        // Both ends are inclusive: inset 1 on a 12 x 12 canvas runs from 1 to 10.
        int x0 = inset, y0 = inset, x1 = w - 1 - inset, y1 = h - 1 - inset;
        for (int x = x0; x <= x1; ++x) {
            Set(x, y0, tl);
            Set(x, y1, br);
        }
        for (int y = y0; y <= y1; ++y) {
            Set(x0, y, tl);
            Set(x1, y, br);
        }
        // The two mixed corners.
        Set(x1, y0, Mix(tl, br, 0.5f));
        Set(x0, y1, Mix(tl, br, 0.5f));
    }
    void Outline(Color c) {
        Ring(0, c, c);
        // Rounded by one pixel.
        Set(0, 0, Color::clear());
        Set(w - 1, 0, Color::clear());
        Set(0, h - 1, Color::clear());
        Set(w - 1, h - 1, Color::clear());
    }
    UISprite Sprite(float border) const { return Sprite(border, border, border, border); }
    // Borders are in pixels of the canvas, in the order left, bottom, right, top. They mark the
    // parts that keep their thickness when a sliced image is stretched.
    UISprite Sprite(float l, float b, float r, float t) const {
        auto tex = Texture::FromPixels(w, h, px.data());
        UISprite s(tex);
        s.Border(l, b, r, t).TexelSize(UISkin::TexelSize);
        return s;
    }
};

// A raised block: outline, a highlight on top and left, a thick shadow lip at the bottom.
UISprite Raised(Color fill, Color highlight, Color light, Color shadow, Color lip) {
    // The lip (rows 9 and 10) and the shadow (row 8) are painted after the rings and replace their
    // lower edges. With the outline they make up rows 8 to 11, exactly the bottom border of 4, so
    // the lip stays equally thick on a button of any height.
    Canvas2 c(12, 12);
    c.Fill(1, 1, 10, 10, fill);
    c.Ring(1, highlight, shadow);
    c.Ring(2, light, fill);
    c.Fill(1, 9, 10, 10, lip); // the lip gives the block its height
    c.Fill(2, 8, 9, 8, shadow);
    c.Outline(UISkin::Outline);
    return c.Sprite(4);
}

// The same block pushed in: darker, shadow on top, no lip (its face sits lower).
UISprite Pressed(Color fill, Color shadow) {
    // Has the same 12 x 12 size and border of 4 as Raised. The shadow takes rows 1 and 2 and
    // column 1, which moves the visible face down and to the right.
    Canvas2 c(12, 12);
    c.Fill(1, 1, 10, 10, fill);
    c.Fill(1, 1, 10, 2, shadow);
    c.Fill(1, 1, 1, 10, shadow);
    c.Fill(2, 10, 9, 10, Mix(fill, UISkin::Outline, 0.3f));
    c.Outline(UISkin::Outline);
    return c.Sprite(4);
}

// The light is reversed compared with Raised: the top and left edges are dark, the bottom and
// right ones light. The border of 3 holds the outline, the ring and the inner shadow.
UISprite Sunken(Color fill, Color rim) {
    Canvas2 c(10, 10);
    c.Fill(1, 1, 8, 8, fill);
    c.Ring(1, Mix(fill, UISkin::Outline, 0.6f), Mix(fill, UISkin::StoneLight, 0.5f));
    c.Fill(2, 2, 7, 2, Mix(fill, UISkin::Outline, 0.3f)); // inner shadow under the top edge
    c.Outline(rim);
    return c.Sprite(3);
}

// One character is one pixel, and a character without a palette entry, such as '.', stays
// transparent. There must be at least one row, and since the first sets the width, no other may be
// shorter.
UISprite FromRows(const std::vector<std::string>& rows, const std::vector<std::pair<char, Color>>& palette) {
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    Canvas2 c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (auto& [ch, col] : palette)
                if (rows[y][x] == ch) c.Set(x, y, col);
    UISprite s = c.Sprite(0);
    s.Border(0);
    return s;
}

} // namespace

const UISkin& UISkin::Get() {
    // Made once and kept for the run (its textures must not outlive the renderers' bookkeeping).
    static const UISkin* skin = new UISkin();
    return *skin;
}

UISkin::UISkin() {
    {
        // The outline and rings 1 to 5 fill the border of 6 exactly, so the amber line and the
        // rivets keep their shape at any panel size; only the middle 4 x 4 pixels stretch both
        // ways.
        Canvas2 c(16, 16);
        c.Fill(1, 1, 14, 14, StoneDark);
        c.Ring(1, StoneHighlight, Mix(StoneDark, Outline, 0.5f));
        c.Ring(2, StoneLight, Stone);
        c.Ring(3, Stone, Stone);
        c.Ring(4, AccentDark, Mix(AccentDark, Outline, 0.35f));
        c.Ring(5, Mix(StoneDark, Outline, 0.45f), StoneDark);
        // Rivets in the frame corners.
        for (auto [x, y] : {std::pair{3, 3}, {12, 3}, {3, 12}, {12, 12}})
            c.Set(x, y, StoneHighlight);
        c.Outline(Outline);
        panel = c.Sprite(6);
    }
    panelInset = Sunken(Mix(StoneDark, Outline, 0.35f), Mix(Outline, StoneDark, 0.3f));
    panelInset.TexelSize(TexelSize);

    button = Raised(Stone, StoneHighlight, StoneLight, StoneDark, Mix(StoneDark, Outline, 0.4f));
    // Highlighting moves the face, highlight and light one tone brighter, while the lip keeps its
    // colour.
    buttonHighlighted = Raised(StoneLight, Mix(StoneHighlight, AccentLight, 0.35f), StoneHighlight, Stone,
                               Mix(StoneDark, Outline, 0.4f));
    buttonPressed = Pressed(Mix(Stone, StoneDark, 0.5f), Mix(StoneDark, Outline, 0.5f));
    {
        // Drawn flat, without a lip, but with the size and border of the other button sprites.
        Canvas2 c(12, 12);
        Color grey = Color::FromBytes(52, 50, 48);
        c.Fill(1, 1, 10, 10, grey);
        c.Ring(1, Color::FromBytes(66, 64, 61), Color::FromBytes(44, 42, 40));
        c.Outline(Mix(Outline, grey, 0.3f));
        buttonDisabled = c.Sprite(4);
    }
    primary = Raised(Accent, AccentLight, Mix(Accent, AccentLight, 0.5f), AccentDark,
                     Mix(AccentDark, Outline, 0.45f));
    primaryHighlighted = Raised(Mix(Accent, AccentLight, 0.45f), Color::FromBytes(255, 236, 178), AccentLight,
                                AccentDark, Mix(AccentDark, Outline, 0.45f));
    primaryPressed = Pressed(Mix(Accent, AccentDark, 0.45f), Mix(AccentDark, Outline, 0.35f));

    field = Sunken(Color::FromBytes(24, 20, 18), Outline);
    // Only the rim turning amber and a slightly lighter fill set it apart from the normal field.
    fieldFocused = Sunken(Color::FromBytes(28, 23, 20), Accent);

    {
        // A bright amber frame, dark on both sides so it reads on stone, on amber and on the floor.
        Canvas2 c(11, 11);
        // Rings 0 to 3 leave the middle 3 x 3 pixels unpainted, so the framed element shows
        // through.
        c.Ring(0, Outline, Outline);
        c.Ring(1, Color::FromBytes(255, 236, 178), AccentLight);
        c.Ring(2, AccentLight, Accent);
        c.Ring(3, Mix(Outline, Accent, 0.3f), Mix(Outline, Accent, 0.3f));
        c.Set(0, 0, Color::clear());
        c.Set(10, 0, Color::clear());
        c.Set(0, 10, Color::clear());
        c.Set(10, 10, Color::clear());
        focusFrame = c.Sprite(5);
    }

    {
        Canvas2 c(6, 6);
        c.Fill(0, 0, 5, 5, Accent);
        c.Fill(0, 0, 5, 0, AccentLight);
        c.Fill(0, 5, 5, 5, AccentDark);
        c.Ring(0, Mix(AccentLight, Accent, 0.3f), AccentDark);
        sliderFill = c.Sprite(2);
    }
    {
        // The raised knob has a lip in rows 11 and 12, so its groove ends at row 9; the pressed
        // one has none and its groove runs on to row 11.
        auto knob = [](Color face, Color top, bool pressed) {
            Canvas2 c(10, 14);
            c.Fill(1, 1, 8, 12, face);
            if (!pressed) {
                c.Ring(1, top, Mix(face, Outline, 0.45f));
                c.Fill(1, 11, 8, 12, Mix(face, Outline, 0.5f));
            } else {
                c.Ring(1, Mix(face, Outline, 0.45f), face);
            }
            // An amber groove down the middle.
            c.Fill(4, 3, 5, pressed ? 11 : 9, AccentDark);
            c.Fill(4, 3, 4, pressed ? 11 : 9, Accent);
            c.Outline(Outline);
            // The side borders of 4 leave columns 4 and 5, the groove, as the part that stretches
            // in width. The bottom border is 5 to take in the lip.
            return c.Sprite(4, 5, 4, 4);
        };
        sliderHandle = knob(StoneLight, StoneHighlight, false);
        sliderHandlePressed = knob(Stone, StoneLight, true);
    }
    // The mark is 13 x 11 pixels, not square, which is why the toggle shows it with its aspect
    // preserved.
    checkmark = FromRows(
        {
            "...........oo",
            "..........oAo",
            ".........oAao",
            "........oAabo",
            ".oo....oAabo.",
            "oAAo..oAabo..",
            "obaAooAabo...",
            ".obaAAabo....",
            "..obaabo.....",
            "...obbo......",
            "....oo.......",
        },
        {{'o', Outline}, {'A', AccentLight}, {'a', Accent}, {'b', AccentDark}});
    arrowDown = FromRows(
        {
            "ooooooooooo",
            "oAAAAAAAAAo",
            ".oaAAAAAao.",
            "..oaAAAao..",
            "...oaAao...",
            "....oao....",
            ".....o.....",
        },
        {{'o', Outline}, {'A', AccentLight}, {'a', Accent}});
    {
        Canvas2 c(10, 10);
        c.Fill(1, 1, 8, 8, Color::FromBytes(30, 26, 23));
        c.Ring(1, StoneLight, StoneDark);
        c.Outline(Outline);
        listBackground = c.Sprite(3);
    }
    {
        // Partly transparent, so what lies behind the row stays visible. The ring replaces the
        // fill's edge pixels, so their alpha is 0.8 and not a sum of both.
        Canvas2 c(6, 6);
        c.Fill(0, 0, 5, 5, Color(AccentDark.r, AccentDark.g, AccentDark.b, 0.55f));
        c.Ring(0, Color(Accent.r, Accent.g, Accent.b, 0.8f),
               Color(AccentDark.r, AccentDark.g, AccentDark.b, 0.8f));
        listItemHighlight = c.Sprite(1);
    }
    // 14 x 12 pixels, shaded from light at the upper left to dark at the lower right, with two
    // near-white pixels as a glint.
    emblem = FromRows(
        {
            "....oooooo....",
            "...oAAAAaao...",
            "..oAAwAaaabo..",
            ".oAAwAAaaabbo.",
            "oAAAAAaaaabbbo",
            "oaAAAaaaaabbbo",
            ".oaaaaaaabbbo.",
            "..obaaaabbbo..",
            "...obbbbbbo...",
            "....obbbbo....",
            ".....obbo.....",
            "......oo......",
        },
        {{'o', Outline},
         {'w', Color::FromBytes(255, 250, 230)},
         {'A', AccentLight},
         {'a', Accent},
         {'b', AccentDark}});
}

} // namespace engine
