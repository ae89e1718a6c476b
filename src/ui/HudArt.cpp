/*
 * Paints the interface's pictures pixel by pixel in memory and cuts the painted icons from a
 * sprite sheet. A painter fills a Pixels buffer and ends with Sprite(), which makes a texture from
 * it; the round pieces go through Disc with a lambda that picks a colour from distance and light,
 * the square ones through plain loops. The first call of Pieces() runs the painters through
 * HudArt's constructor, and later calls return that same object. Get() is separate and asks for
 * its sheet cell on each call.
 */
#include "ui/HudArt.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISkin.h"

using namespace engine;

namespace Scenes::GameScene {
namespace {

// The alpha is mixed along with the colour, and t is not clamped: 0 gives a, 1 gives b, and a
// value outside that range overshoots.
Color Mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

Color WithAlpha(Color c, float a) { return Color(c.r, c.g, c.b, a); }

// Red lands in the lowest byte and alpha in the highest, so opaque red (1, 0, 0, 1) becomes
// 0xff0000ff. Clamping before the scaling keeps a channel from spilling into its neighbour's byte.
std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// The buffer starts as zeros, fully clear, so whatever a painter skips stays see-through. Pixels
// lie row by row: (x, y) is at y * w + x.
struct Pixels {
    int w, h;
    std::vector<std::uint32_t> px;
    Pixels(int w_, int h_) : w(w_), h(h_), px(static_cast<size_t>(w_) * h_, 0) {}
    void Set(int x, int y, Color c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<size_t>(y) * w + x] = Pack(c);
    }
    // Paints every pixel of a disc centred in the picture: fn(dx, dy, distance) gives the colour
    // (dy grows downwards; clear for none).
    template <class F>
    void Disc(float radius, F fn) {
        const float cx = w / 2.0f, cy = h / 2.0f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distances run from pixel centres, hence the half. In a picture 96 wide, pixels
                // 47 and 48 get dx -0.5 and 0.5, which keeps the disc symmetrical.
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                float d = std::sqrt(dx * dx + dy * dy);
                if (d <= radius) Set(x, y, fn(dx, dy, d));
            }
    }
    UISprite Sprite() const {
        UISprite s(Texture::FromPixels(w, h, px.data()));
        s.TexelSize(HudArt::Texel);
        return s;
    }
};

// Light from the top left, as on the skin's blocks: 1 on the lit side, -1 on the shaded one.
float Lit(float dx, float dy, float d) { return d > 0 ? -(dx + dy) / (d * 1.41421356f) : 0; }

// The tests go from the rim inwards, so a band needs just its lower bound: outline beyond 46.5,
// the ring down to 38.5, a thin outline down to 37.5, then the well. Reordering them would let a
// wide band swallow a narrow one.
UISprite Base() {
    Pixels p(96, 96);
    const Color rim = UISkin::StoneLight, rimLit = UISkin::StoneHighlight, rimDark = UISkin::StoneDark;
    const Color well = Color::FromBytes(24, 20, 18), wellLight = Color::FromBytes(36, 31, 28);
    p.Disc(48, [&](float dx, float dy, float d) {
        if (d > 46.5f) return UISkin::Outline;
        float lit = Lit(dx, dy, d);
        if (d > 38.5f) {
            // The raised stone ring, with a lighter top edge.
            if (d > 44.5f) return lit > 0.2f ? rimLit : (lit < -0.4f ? rimDark : rim);
            return lit < -0.5f ? Mix(rim, rimDark, 0.6f) : Mix(rim, UISkin::Stone, 0.5f);
        }
        if (d > 37.5f) return UISkin::Outline;
        // The well: shaded under its top-left rim, a little lighter towards the bottom right.
        if (d > 33.5f && lit > 0.1f) return Mix(well, UISkin::Outline, 0.5f);
        // Lit is negative at the bottom right, where -1 gives a mix of 0.6; on the lit side the
        // product is negative and clamps to the plain well colour.
        return d < 12 ? wellLight : Mix(well, wellLight, Mathf::Clamp01(-lit * 0.6f));
    });
    // Amber notches on the ring, one per direction.
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.0f * Mathf::Deg2Rad;
        // Notches run clockwise from the top, and the cosine is subtracted because y grows
        // downwards: i = 0 gives (48, 6.5), i = 2 gives (89.5, 48).
        float cx = 48 + std::sin(a) * 41.5f, cy = 48 - std::cos(a) * 41.5f;
        for (int y = -2; y <= 1; ++y)
            for (int x = -2; x <= 1; ++x) {
                bool corner = (x == -2 || x == 1) && (y == -2 || y == 1);
                if (corner) continue;
                // Without its corners the 4 x 4 notch has x + y from -3 to 1: -3 and -2 are light,
                // -1 and 0 plain, 1 dark.
                bool lit = x + y < -1;
                p.Set(static_cast<int>(std::floor(cx)) + x, static_cast<int>(std::floor(cy)) + y,
                      lit ? UISkin::AccentLight : (x + y > 0 ? UISkin::AccentDark : UISkin::Accent));
            }
    }
    return p.Sprite();
}

UISprite Knob() {
    Pixels p(40, 40);
    p.Disc(20, [&](float dx, float dy, float d) {
        if (d > 18.5f) return UISkin::Outline;
        float lit = Lit(dx, dy, d);
        if (d > 15.5f)
            return lit > 0.3f ? UISkin::StoneHighlight
                              : (lit < -0.3f ? UISkin::StoneDark : UISkin::StoneLight);
        if (d < 6.5f) {
            // An amber stud in the middle.
            if (d > 5.0f) return UISkin::AccentDark;
            // The innermost pixels stay plain, since the light direction flips from one pixel to
            // the next around the centre.
            return lit > 0.3f && d > 1.5f ? UISkin::AccentLight : UISkin::Accent;
        }
        return Mix(UISkin::StoneLight, UISkin::Stone, Mathf::Clamp01(0.5f - lit * 0.5f));
    });
    return p.Sprite();
}

UISprite Fire(bool pressed) {
    Pixels p(60, 60);
    const Color face = pressed ? Mix(UISkin::Accent, UISkin::AccentDark, 0.45f) : UISkin::Accent;
    p.Disc(30, [&](float dx, float dy, float d) {
        if (d > 28.5f) return UISkin::Outline;
        float lit = Lit(dx, dy, d);
        // This has to come before the ring test below, which covers the same distances and would
        // paint the lower half as ordinary ring.
        if (!pressed && dy > 0 && d > 24.5f)
            return Mix(UISkin::AccentDark, UISkin::Outline, 0.45f); // the lip
        if (d > 24.5f)
            return pressed ? Mix(UISkin::AccentDark, UISkin::Outline, 0.35f)
                           : (lit > 0.2f ? UISkin::AccentLight : UISkin::AccentDark);
        // A shadow just inside the top-left ring makes the pressed face look sunken.
        if (pressed && lit > 0.2f && d > 21.5f) return Mix(UISkin::AccentDark, UISkin::Outline, 0.3f);
        return Mix(face, lit > 0 ? UISkin::AccentLight : UISkin::AccentDark, std::fabs(lit) * 0.35f);
    });
    return p.Sprite();
}

UISprite Panel() {
    // 12 x 12, sliced by 4: a thin lit stone rim around a dark, mostly opaque centre.
    Pixels p(12, 12);
    const Color centre = WithAlpha(Mix(UISkin::StoneDark, UISkin::Outline, 0.35f), 0.84f);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            bool edge = x == 0 || y == 0 || x == 11 || y == 11;
            bool corner = (x == 0 || x == 11) && (y == 0 || y == 11);
            Color c = centre;
            // Skipped corners keep the buffer's clear pixels, which rounds the frame. In the chain
            // below the first match wins, so (1, 10) takes the light colour of the left side.
            if (corner) continue;
            if (edge)
                c = UISkin::Outline;
            else if (x == 1 || y == 1)
                c = UISkin::StoneLight;
            else if (x == 10 || y == 10)
                c = UISkin::Stone;
            else if (x == 2 || y == 2)
                c = WithAlpha(UISkin::AccentDark, 0.9f);
            p.Set(x, y, c);
        }
    UISprite s = p.Sprite();
    // The rim lines lie in pixels 0 to 2 and 10 to 11, inside the 4-pixel border, so the middle
    // that stretches is one even colour.
    s.Border(4);
    return s;
}

// Shaded the other way round from Panel, dark at the top left and light at the bottom right, so
// that it reads as a hollow.
UISprite Slot() {
    Pixels p(8, 8);
    const Color fill = WithAlpha(Color::FromBytes(14, 11, 10), 0.78f);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            Color c = fill;
            if (y == 0 || x == 0)
                c = WithAlpha(UISkin::Outline, 0.9f);
            else if (y == 7 || x == 7)
                c = WithAlpha(UISkin::StoneLight, 0.7f);
            p.Set(x, y, c);
        }
    UISprite s = p.Sprite();
    s.Border(2);
    return s;
}

UISprite White() {
    Pixels p(2, 2);
    for (int i = 0; i < 4; ++i)
        p.px[static_cast<size_t>(i)] = 0xffffffffu;
    return p.Sprite();
}

} // namespace

// The enum value is the cell number in the sheet: Health is "Cell0" and Video "Cell10". Reordering
// the enumerators changes which picture an icon shows.
UISprite HudArt::Get(Icon icon) {
    auto sprite = SpriteSheet::Load("Sprite Sheets/hud", "Cell" + std::to_string(static_cast<int>(icon)));
    if (!sprite) return {};
    UISprite s(sprite->texture(), sprite->rect());
    s.TexelSize(Texel);
    return s;
}

const HudArt& HudArt::Pieces() {
    // Made once and kept for the run, like the skin.
    static const HudArt* art = new HudArt();
    return *art;
}

HudArt::HudArt()
    : joystickBase(Base()), joystickKnob(Knob()), fireButton(Fire(false)), fireButtonPressed(Fire(true)),
      hudPanel(Panel()), hudSlot(Slot()), flash(White()) {}

} // namespace Scenes::GameScene
