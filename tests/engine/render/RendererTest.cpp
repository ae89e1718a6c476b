#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TestSupport.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

using namespace engine;

TEST(Renderer, OffscreenDrawsTexturesWithTintAndWritesPng) {
    auto r = Renderer::CreateOffscreen(64, 32);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width(), 64);
    EXPECT_EQ(r->height(), 32);
    std::vector<std::uint32_t> px(4, 0xff0000ffu); // opaque red (R in the lowest byte)
    px[3] = 0;                                     // one transparent pixel
    auto tex = Texture::FromPixels(2, 2, px.data());
    ASSERT_TRUE(tex);
    r->Clear(Color(0, 0, 1));
    r->DrawTexture(*tex, Rect(0, 0, 2, 2), Rect(0, 0, 32, 32)); // scaled 16x, nearest neighbour
    r->FillRect(Rect(40, 0, 8, 8), Color(0, 1, 0));
    auto pixels = r->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * 64 + x] & 0x00ffffffu; };
    EXPECT_EQ(at(5, 5), 0x0000ffu);   // red texel
    EXPECT_EQ(at(20, 20), 0xff0000u); // transparent texel shows the blue background
    EXPECT_EQ(at(44, 4), 0x00ff00u);  // filled rectangle
    TempDir dir;
    auto file = dir.path() / "shot.png";
    ASSERT_TRUE(r->SaveScreenshot(file));
    auto back = Texture::Load(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 64);
}
