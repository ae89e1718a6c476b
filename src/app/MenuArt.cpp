/*
 * Supplies menu pictures from two sources: cells loaded from sprite sheets by number, and textures
 * painted pixel by pixel. The painters work on a PixelCanvas and lay later shapes over earlier
 * ones, so the order of drawing matters. Each painted texture is made on first request and then
 * shared through a static slot. The ToUI overloads turn either kind of picture into an interface
 * image.
 */
#include "app/MenuArt.h"

#include <array>
#include <cmath>
#include <string>

#include "app/PixelCanvas.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISkin.h"

namespace murkhold {
namespace {

using engine::Color;

std::string CellName(int cell) { return "Cell" + std::to_string(cell); }

// Cheap, stable noise for the painted pictures.
unsigned Hash(int x, int y, unsigned salt = 0) {
    // Unsigned arithmetic wraps, so large coordinates are no problem and the same input gives the
    // same picture on every run. The salt keeps the patterns apart: 3 for bricks, 7 for chips in
    // the title, 11 for specks on the wall.
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + salt * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Alpha is kept and nothing is clamped, so a factor above 1 can push a bright channel past 1.
Color Scale(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Blends all four channels: t = 0 gives a, t = 1 gives b. t itself is not limited to that range.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A 7 x 7 block face for the letters of the title.
const std::array<const char*, 7>* Glyph(char c) {
    // Rows run from top to bottom and X marks a filled cell. The tables are static, so the
    // returned pointers stay valid after the call.
    static const std::array<const char*, 7> M = {"XX...XX", "XXX.XXX", "XXXXXXX", "XX.X.XX",
                                                 "XX...XX", "XX...XX", "XX...XX"};
    static const std::array<const char*, 7> U = {"XX...XX", "XX...XX", "XX...XX", "XX...XX",
                                                 "XX...XX", "XX...XX", ".XXXXX."};
    static const std::array<const char*, 7> R = {"XXXXXX.", "XX...XX", "XX...XX", "XXXXXX.",
                                                 "XX.XX..", "XX..XX.", "XX...XX"};
    static const std::array<const char*, 7> K = {"XX...XX", "XX..XX.", "XX.XX..", "XXXX...",
                                                 "XX.XX..", "XX..XX.", "XX...XX"};
    static const std::array<const char*, 7> H = {"XX...XX", "XX...XX", "XX...XX", "XXXXXXX",
                                                 "XX...XX", "XX...XX", "XX...XX"};
    static const std::array<const char*, 7> O = {".XXXXX.", "XX...XX", "XX...XX", "XX...XX",
                                                 "XX...XX", "XX...XX", ".XXXXX."};
    static const std::array<const char*, 7> L = {"XX.....", "XX.....", "XX.....", "XX.....",
                                                 "XX.....", "XX.....", "XXXXXXX"};
    static const std::array<const char*, 7> D = {"XXXXXX.", "XX...XX", "XX...XX", "XX...XX",
                                                 "XX...XX", "XX...XX", "XXXXXX."};
    switch (c) {
    case 'M':
        return &M;
    case 'U':
        return &U;
    case 'R':
        return &R;
    case 'K':
        return &K;
    case 'H':
        return &H;
    case 'O':
        return &O;
    case 'L':
        return &L;
    case 'D':
        return &D;
    // PaintTitle uses the result without a null test, so a new letter in its word needs a table
    // and a case here first.
    default:
        return nullptr;
    }
}

std::shared_ptr<engine::Texture> PaintTitle() {
    const std::string word = "MURKHOLD";
    const int glyphW = 7, glyphH = 7, gap = 1, margin = 2, shadow = 2;
    // The last letter has no gap after it: 8 letters give 8 * 8 - 1 = 63 columns. With the margins
    // and the shadow the picture is 67 x 13.
    const int maskW = static_cast<int>(word.size()) * (glyphW + gap) - gap;
    const int w = maskW + 2 * margin, h = glyphH + 2 * margin + shadow;
    std::vector<char> mask(static_cast<size_t>(w) * h, 0);
    // Cells outside the grid count as empty, so the passes below can look at neighbours without
    // checking the borders.
    auto at = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * w + x];
    };
    // Letter i starts at column 2 + 8 * i, so the D (i = 7) fills columns 58 to 64 and leaves the
    // margin of 2 on the right.
    for (size_t i = 0; i < word.size(); ++i) {
        const auto* g = Glyph(word[i]);
        for (int y = 0; y < glyphH; ++y)
            for (int x = 0; x < glyphW; ++x)
                if ((*g)[y][x] == 'X')
                    mask[static_cast<size_t>(y + margin) * w + margin + static_cast<int>(i) * (glyphW + gap) +
                         x] = 1;
    }
    PixelCanvas c(w, h);
    const Color deep = Color::FromBytes(58, 30, 12);
    // The letters' depth below them, then the dark outline, then the faces.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y - 1) || at(x, y - 2)) c.Set(x, y, deep);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Skips faces and depth. The search below reads the mask and not the canvas, so
            // outline pixels already set do not make the outline grow.
            if (at(x, y) || c.Get(x, y).a > 0) continue;
            bool near = false;
            // The second test looks at the letters moved down by 2, so the outline also goes
            // around their depth.
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (at(x + dx, y + dy) || at(x + dx, y + dy - 2)) near = true;
            if (near) c.Set(x, y, engine::UISkin::Outline);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!at(x, y)) continue;
            // Runs from 0 on a letter's top row to 1 on its bottom row, so the face darkens
            // downwards; the fourth row has t = 0.5 and is 45% AccentDark.
            float t = static_cast<float>(y - margin) / (glyphH - 1);
            Color face = Mix(engine::UISkin::AccentLight, engine::UISkin::AccentDark, t * 0.9f);
            if (!at(x, y - 1))
                face = Color::FromBytes(255, 240, 196);
            else if (!at(x - 1, y))
                face = Mix(face, Color::FromBytes(255, 236, 180), 0.35f);
            // Comes after the highlights and so wins where a stroke is one row thick, as in the
            // middle of the R's top bar.
            if (!at(x, y + 1)) face = Scale(engine::UISkin::AccentDark, 0.85f);
            if (Hash(x, y, 7) % 11 == 0) face = Scale(face, 0.88f); // a worn chip here and there
            c.Set(x, y, face);
        }
    return c.ToTexture();
}

std::shared_ptr<engine::Texture> PaintBackdrop() {
    const int w = 192, h = 108, brickW = 16, brickH = 8;
    PixelCanvas c(w, h);
    const Color mortar = Color::FromBytes(24, 20, 19);
    for (int y = 0; y < h; ++y) {
        int row = y / brickH, ly = y % brickH;
        // Odd rows move by half a brick: at x = 0, y = 8 the pixel is already 8 columns into its
        // brick, and the next joint is at x = 8.
        int shift = (row % 2) * (brickW / 2);
        for (int x = 0; x < w; ++x) {
            int col = (x + shift) / brickW, lx = (x + shift) % brickW;
            unsigned brick = Hash(col, row, 3);
            // One value per brick, from 0.9 to just under 1.1, so all pixels of a brick share
            // their tone. The moss test uses higher bits of the same hash, so that it does not
            // simply follow the tone.
            float tone = 0.9f + (brick % 100) / 100.0f * 0.2f;
            Color stone = Scale(Color::FromBytes(54, 48, 44), tone);
            if ((brick >> 8) % 9 == 0) stone = Mix(stone, Color::FromBytes(44, 54, 40), 0.35f); // moss
            Color p = stone;
            // The first match wins: joints, then the light upper edge, the dark lower edge and the
            // dark right edge. Specks therefore appear only inside a brick.
            if (lx == 0 || ly == 0)
                p = mortar;
            else if (ly == 1)
                p = Scale(stone, 1.18f);
            else if (ly == brickH - 1)
                p = Scale(stone, 0.78f);
            else if (lx == brickW - 1)
                p = Scale(stone, 0.86f);
            else if (Hash(x, y, 11) % 23 == 0)
                p = Scale(stone, 0.8f);
            // Torch light from the middle of the wall, falling off towards the corners.
            float dx = (x + 0.5f) / w - 0.5f, dy = ((y + 0.5f) / h - 0.45f) * 0.75f;
            // The distance is 1 at the edge of the light, about 119 pixels sideways and 89 up or
            // down from its centre.
            float d = std::sqrt(dx * dx + dy * dy) / 0.62f;
            // Ranges from 0.8 at the centre to 0.16 beyond the edge; without the max, the lower
            // corners would fall below 0.16.
            float light = 0.16f + 0.64f * std::max(0.0f, 1.0f - d * d);
            Color lit = Scale(p, light);
            // Warms the light: at 60% strength, red rises by about 7% and blue drops by about 11%.
            // The alpha is then set outright, so the wall is opaque whatever the blend gave.
            lit = Mix(lit, Color(lit.r * 1.12f, lit.g * 0.98f, lit.b * 0.82f), 0.6f);
            lit.a = 1;
            c.Set(x, y, lit);
        }
    }
    return c.ToTexture();
}

std::shared_ptr<engine::Texture> PaintGlow(int size) {
    PixelCanvas c(size, size);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measures from pixel centres, which keeps the glow symmetrical for even sizes too.
            float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // Pixels past the rim are held at 0, since squaring a negative value would light the
            // corners. Halfway out, a is 0.5 and the alpha 0.25.
            float a = std::max(0.0f, 1.0f - d);
            c.Set(x, y, Color(1, 1, 1, a * a));
        }
    return c.ToTexture();
}

// The slot is the caller's static, so the texture lives on between calls and all users get the
// same object; a change to it would show everywhere.
template <class F>
std::shared_ptr<engine::Texture> Cached(std::shared_ptr<engine::Texture>& slot, F paint) {
    if (!slot) slot = paint();
    return slot;
}

} // namespace

std::shared_ptr<const engine::Sprite> MenuArt::Portrait(int cell) {
    std::string name = CellName(cell);
    if (auto s = engine::SpriteSheet::Load(PortraitSheet, name)) return s;
    return engine::SpriteSheet::Load(MenuSheet, name);
}

// The enum's number serves directly as the cell number, so HeroTypes and the sheet's numbering
// must stay in step.
std::shared_ptr<const engine::Sprite> MenuArt::HeroPortrait(HeroTypes hero) { return Portrait(ToInt(hero)); }

std::shared_ptr<const engine::Sprite> MenuArt::Emblem(MapTypes mapType) {
    switch (mapType) {
    case MapTypes::Arcade:
        return Portrait(ArcadeEmblem);
    case MapTypes::ZXSpectrum:
        return Portrait(ZXSpectrumEmblem);
    case MapTypes::Custom:
        return Portrait(CustomEmblem);
    default:
        return nullptr;
    }
}

// Unlike Portrait, this does not try the menus' sheet, where the same cell number could hold
// another picture.
std::shared_ptr<const engine::Sprite> MenuArt::Title() {
    if (auto s = engine::SpriteSheet::Load(PortraitSheet, CellName(TitleCell))) return s;
    return engine::SpriteSheet::Load(PortraitSheet, CellName(LetteringCell));
}

std::shared_ptr<const engine::Sprite> MenuArt::Crest() {
    return engine::SpriteSheet::Load(PortraitSheet, CellName(CrestCell));
}

std::shared_ptr<engine::Texture> MenuArt::TitleLettering() {
    static std::shared_ptr<engine::Texture> t;
    return Cached(t, PaintTitle);
}

std::shared_ptr<engine::Texture> MenuArt::Backdrop() {
    static std::shared_ptr<engine::Texture> t;
    return Cached(t, PaintBackdrop);
}

std::shared_ptr<engine::Texture> MenuArt::Glow() {
    static std::shared_ptr<engine::Texture> t;
    return Cached(t, [] { return PaintGlow(64); });
}

std::shared_ptr<engine::Texture> MenuArt::StickBase() {
    static std::shared_ptr<engine::Texture> t;
    return Cached(t, [] {
        PixelCanvas c(40, 40);
        c.FillCircle(20, 20, 19.5f, engine::UISkin::Outline);
        c.FillCircle(20, 20, 18, Color::FromBytes(70, 62, 56));
        c.FillRing(20, 20, 13, 16, Color::FromBytes(96, 86, 76));
        c.FillCircle(20, 20, 12, Color::FromBytes(46, 40, 36));
        for (int i = 0; i < 4; ++i) { // direction marks
            // Quarter turns put the marks at the right, bottom, left and top. Their distance of
            // 14.5 is the middle of the ring from 13 to 16.
            float a = i * engine::Mathf::PI / 2;
            c.FillCircle(20 + std::cos(a) * 14.5f, 20 + std::sin(a) * 14.5f, 1.6f, engine::UISkin::Accent);
        }
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> MenuArt::StickKnob() {
    static std::shared_ptr<engine::Texture> t;
    return Cached(t, [] {
        PixelCanvas c(20, 20);
        c.FillCircle(10, 10, 9.5f, engine::UISkin::Outline);
        c.FillCircle(10, 10, 8.5f, engine::UISkin::AccentDark);
        // Sits 0.8 higher than the darker disc below it, leaving a rim of 0.7 at the top and 2.3
        // at the bottom, which makes the knob look raised.
        c.FillCircle(10, 9.2f, 7, engine::UISkin::Accent);
        c.FillCircle(8.5f, 7.5f, 2.5f, engine::UISkin::AccentLight);
        return c.ToTexture();
    });
}

std::shared_ptr<engine::Texture> MenuArt::FireButton() {
    static std::shared_ptr<engine::Texture> t;
    return Cached(t, [] {
        PixelCanvas c(28, 28);
        c.FillCircle(14, 14, 13.5f, engine::UISkin::Outline);
        c.FillCircle(14, 14, 12.5f, Color::FromBytes(120, 34, 26));
        // Raised by 1 in the same way: the darker rim is 0.5 at the top and 2.5 at the bottom.
        c.FillCircle(14, 13, 11, engine::UISkin::Danger);
        c.FillCircle(11, 10, 3.5f, Color::FromBytes(236, 128, 104));
        return c.ToTexture();
    });
}

// Looks only in the menus' sheet; a missing cell passes through ToUI as an empty image.
engine::UISprite MenuArt::Icon(int cell) {
    return ToUI(engine::SpriteSheet::Load(MenuSheet, CellName(cell)));
}

engine::UISprite MenuArt::ToUI(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!sprite) return {};
    // A sprite is one cell of a larger sheet, so its rectangle has to go along with the texture.
    return engine::UISprite(sprite->texture(), sprite->rect());
}

engine::UISprite MenuArt::ToUI(const std::shared_ptr<engine::Texture>& texture) {
    return engine::UISprite(texture);
}

} // namespace murkhold
