// Our offscreen renderer against SDL's software renderer, which drew every offscreen picture before
// it: the same scene through both must come out (nearly) the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 200;

struct Difference {
    int within1 = 0; // pixels off by at most 1 in every channel (but not equal)
    int beyond1 = 0; // pixels off by more
    int worst = 0;   // largest channel difference
};

Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Difference d;
    EXPECT_EQ(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i]) continue;
        int m = 0;
        for (int c = 0; c < 4; ++c)
            m = std::max(m, std::abs(static_cast<int>(a[i] >> (8 * c) & 255) -
                                     static_cast<int>(b[i] >> (8 * c) & 255)));
        (m <= 1 ? d.within1 : d.beyond1)++;
        d.worst = std::max(d.worst, m);
    }
    return d;
}

// Pictures with every kind of pixel: opaque, clear and see-through, in patterns that show any
// misplaced texel.
std::shared_ptr<Texture> Picture(int w, int h, std::uint32_t seed, bool opaque) {
    std::mt19937 rng(seed);
    std::vector<std::uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = 255;
            if (!opaque) {
                int k = static_cast<int>(rng() % 8);
                a = k < 2 ? 0 : k < 5 ? 255 : rng() % 256;
            }
            px[static_cast<size_t>(y) * w + x] = (rng() & 0xffffffu) | a << 24;
        }
    return Texture::FromPixels(w, h, px.data());
}

// A busy scene: sprites stretched and shrunk, tinted, turned and mirrored, cut by clip rectangles
// (when `clips`), see-through fills, lines and a pixel-art layer.
void DrawScene(Renderer& r, bool clips) {
    std::mt19937 rng(20240611);
    auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<std::shared_ptr<Texture>> pictures;
    for (int i = 0; i < 6; ++i)
        pictures.push_back(Picture(3 + pick(30), 3 + pick(30), 100 + i, i % 3 == 0));
    auto colour = [&](bool translucent) {
        return Color(uni(0, 1), uni(0, 1), uni(0, 1), translucent ? uni(0.05f, 0.95f) : 1.0f);
    };

    r.SetClip(std::nullopt);
    r.Clear(Color(0.1f, 0.2f, 0.3f));
    for (int i = 0; i < 160; ++i) {
        const auto& tex = *pictures[static_cast<size_t>(pick(static_cast<int>(pictures.size())))];
        const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
        if (i % 20 == 0 && clips)
            r.SetClip(Rect(uni(0, kW / 2), uni(0, kH / 2), uni(kW / 4, kW), uni(kH / 4, kH)));
        if (i % 20 == 10) r.SetClip(std::nullopt);
        switch (i % 8) {
        case 0: // own size, anywhere (also across the edges)
            r.DrawTexture(tex, Rect(0, 0, tw, th), Rect(uni(-20, kW), uni(-20, kH), tw, th));
            break;
        case 1: { // stretched or shrunk, sometimes tinted
            const float k = uni(0.4f, 4);
            r.DrawTexture(tex, Rect(0, 0, tw, th),
                          Rect(uni(-30, kW), uni(-30, kH), tw * k, th * uni(0.4f, 4)),
                          pick(2) ? Color::white() : colour(pick(2)));
            break;
        }
        case 2: // part of a picture
            r.DrawTexture(tex, Rect(1, 1, tw - 2, th - 2),
                          Rect(uni(0, kW - 60), uni(0, kH - 60), uni(4, 60), uni(4, 60)), colour(true));
            break;
        case 3: // turned: quarter turns and any angle, with mirroring
            r.DrawTexture(
                tex, Rect(0, 0, tw, th), Rect(uni(-10, kW), uni(-10, kH), tw * uni(1, 3), th * uni(1, 3)),
                pick(2) ? Color::white() : colour(true),
                pick(2) ? 90.0f * static_cast<float>(pick(4)) : uni(-180, 180), pick(2) != 0, pick(3) == 0);
            break;
        case 4: // mirrored only
            r.DrawTexture(tex, Rect(0, 0, tw, th),
                          Rect(uni(-10, kW), uni(-10, kH), tw * uni(1, 3), th * uni(1, 3)), Color::white(), 0,
                          pick(2) != 0, true);
            break;
        case 5:
            r.FillRect(Rect(uni(-20, kW), uni(-20, kH), uni(1, 90), uni(1, 90)), colour(pick(3) != 0));
            break;
        case 6:
            r.DrawLine(Vector2(uni(-20, kW + 20), uni(-20, kH + 20)),
                       Vector2(uni(-20, kW + 20), uni(-20, kH + 20)), colour(pick(2)));
            break;
        default: // a pixel-art layer of sprites, scaled up into the target
            if (r.BeginLayer(40 + pick(20), 25 + pick(10), colour(false))) {
                for (int k = 0; k < 6; ++k)
                    r.DrawTexture(tex, Rect(0, 0, tw, th), Rect(uni(-8, 50), uni(-8, 30), tw, th));
                const float s = uni(2, 5);
                r.EndLayer(Rect(uni(-40, 0), uni(-40, 0), 60 * s, 35 * s));
            }
            break;
        }
    }
}

} // namespace

TEST(SoftwareRenderer, DrawsWhatSdlsSoftwareRendererDraws) {
    const int total = kW * kH;
    for (bool clips : {true, false}) {
        SCOPED_TRACE(clips ? "with clip rectangles" : "without clip rectangles");
        auto sdl = Renderer::CreateOffscreenSdl(kW, kH);
        auto ours = Renderer::CreateOffscreen(kW, kH);
        ASSERT_TRUE(sdl && ours);
        DrawScene(*sdl, clips);
        DrawScene(*ours, clips);
        const Difference d = Compare(sdl->ReadPixels(), ours->ReadPixels());
        std::printf("compared with SDL%s: %d of %d pixels off by 1, %d off by more (largest difference %d)\n",
                    clips ? "" : " (no clip rectangles)", d.within1, total, d.beyond1, d.worst);
        if (clips) {
            // Stretched sprites cut by a clip rectangle may differ by a column or row of texels
            // where SDL rounds the cut (see SoftwareRenderer.cpp).
            EXPECT_LE(d.beyond1, total / 200);
        } else {
            EXPECT_EQ(d.within1 + d.beyond1, 0); // the same arithmetic, pixel for pixel
        }
    }
}

// Apart from the clip, drawing the same: inside the clip exactly what the whole sprite shows there,
// outside nothing (SDL shifts texels here, so this is checked on its own).
TEST(SoftwareRenderer, ClippedStretchShowsTheSameTexelsAsTheWholeSprite) {
    auto tex = Picture(7, 5, 7, false);
    struct Case {
        Rect dst, clip;
    };
    const std::vector<Case> cases = {
        {Rect(10, 10, 70, 50), Rect(13, 17, 40, 20)},           // inside the target, cut on every side
        {Rect(-12.5f, 3.2f, 90.7f, 41.3f), Rect(0, 0, 33, 30)}, // reaching past the target's edge too
        {Rect(20, 5, 5, 3), Rect(21, 5, 2, 3)},                 // shrunk
    };
    for (const auto& c : cases) {
        auto whole = Renderer::CreateOffscreen(100, 60);
        auto cut = Renderer::CreateOffscreen(100, 60);
        for (Renderer* r : {whole.get(), cut.get()}) {
            r->Clear(Color(0, 0, 0));
            r->SetClip(r == cut.get() ? std::optional<Rect>(c.clip) : std::nullopt);
            r->DrawTexture(*tex, Rect(0, 0, 7, 5), c.dst, Color(1, 1, 1, 0.8f));
        }
        auto a = whole->ReadPixels(), b = cut->ReadPixels();
        int wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 100; ++x) {
                const bool in = x >= c.clip.x && x < c.clip.xMax() && y >= c.clip.y && y < c.clip.yMax();
                const std::uint32_t expected = in ? a[static_cast<size_t>(y) * 100 + x] : 0xff000000u;
                wrong += b[static_cast<size_t>(y) * 100 + x] != expected;
            }
        EXPECT_EQ(wrong, 0) << "dst " << c.dst.x << "," << c.dst.y;
    }
}

// A clear that is written lazily must still be there wherever nothing covered it, on every way out.
TEST(SoftwareRenderer, ClearShowsWhereverNothingCoversIt) {
    auto r = Renderer::CreateOffscreen(40, 30);
    auto opaque = Picture(10, 10, 3, true);
    r->Clear(Color(1, 0, 0));
    r->DrawTexture(*opaque, Rect(0, 0, 10, 10), Rect(5, 5, 10, 10)); // covers a box
    r->FillRect(Rect(20, 0, 5, 30), Color(0, 1, 0));                 // covers whole columns
    r->FillRect(Rect(0, 20, 40, 5), Color(0, 0, 1, 0.5f));           // blends over the clear
    auto px = r->ReadPixels();
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * 40 + x]; };
    EXPECT_EQ(at(0, 0), 0xff0000ffu);
    EXPECT_EQ(at(4, 8), 0xff0000ffu);
    EXPECT_EQ(at(15, 8), 0xff0000ffu);
    EXPECT_EQ(at(39, 29), 0xff0000ffu);
    EXPECT_EQ(at(22, 10), 0xff00ff00u);
    EXPECT_EQ(at(1, 22) & 0xffffffu, 0x80007fu); // half blue over red (premultiplied, /255 rounding)
    // A layer cleared in its own colour, then scaled up over part of the output.
    r->Clear(Color(0, 0, 0));
    ASSERT_TRUE(r->BeginLayer(4, 3, Color(0, 1, 0)));
    r->EndLayer(Rect(10, 10, 8, 6));
    px = r->ReadPixels();
    EXPECT_EQ(at(9, 9), 0xff000000u);
    EXPECT_EQ(at(10, 10), 0xff00ff00u);
    EXPECT_EQ(at(17, 15), 0xff00ff00u);
    EXPECT_EQ(at(18, 16), 0xff000000u);
}

// A clear after drawing wipes it, whatever drew (the window's renderer leaves out only the clears
// that would change nothing).
TEST(SoftwareRenderer, ClearAfterDrawingWipesItOnEitherTarget) {
    auto tex = Picture(6, 6, 5, true);
    const std::vector<std::pair<const char*, std::function<void(Renderer&)>>> draws = {
        {"rectangle", [](Renderer& r) { r.FillRect(Rect(2, 2, 8, 8), Color(0, 1, 0)); }},
        {"sprite", [&](Renderer& r) { r.DrawTexture(*tex, Rect(0, 0, 6, 6), Rect(1, 1, 12, 12)); }},
        {"line",
         [](Renderer& r) {
             r.DrawLine({0, 0}, {15, 15}, Color(1, 1, 1));
         }},
        {"layer",
         [](Renderer& r) {
             if (r.BeginLayer(4, 4, Color(0, 0, 1))) r.EndLayer(Rect(0, 0, 16, 16));
         }},
        {"other colour", [](Renderer& r) { r.Clear(Color(0, 0, 1)); }},
        {"nothing", [](Renderer&) {}},
    };
    for (bool sdl : {true, false})
        for (const auto& [what, draw] : draws) {
            SCOPED_TRACE(std::string(sdl ? "SDL, " : "ours, ") + what);
            auto r = sdl ? Renderer::CreateOffscreenSdl(16, 16) : Renderer::CreateOffscreen(16, 16);
            r->Clear(Color(1, 0, 0));
            draw(*r);
            r->Clear(Color(1, 0, 0));
            int red = 0;
            for (auto p : r->ReadPixels())
                red += p == 0xff0000ffu;
            EXPECT_EQ(red, 16 * 16);
        }
}

TEST(SoftwareRenderer, EmptyRectanglesDrawNothingOnEitherTarget) {
    for (bool sdl : {true, false}) {
        SCOPED_TRACE(sdl ? "SDL" : "ours");
        auto r = sdl ? Renderer::CreateOffscreenSdl(16, 16) : Renderer::CreateOffscreen(16, 16);
        r->Clear(Color(0, 0, 0));
        r->FillRect(Rect(3, 3, 0, 5), Color(1, 1, 1)); // an empty progress bar
        r->FillRect(Rect(3, 3, 5, -2), Color(1, 1, 1));
        r->FillRect(Rect(9, 9, 0.4f, 3), Color(1, 1, 1)); // thinner than a pixel: still a hairline
        auto px = r->ReadPixels();
        int lit = 0;
        for (auto p : px)
            lit += (p & 0xffffffu) != 0;
        EXPECT_EQ(lit, 3);
    }
}
