/*
 * Keeps the picture as one array of packed 32-bit pixels, stored row by row, and hands that array
 * to the texture code at the end. Painting goes through Set or Fill, which store each channel in 8
 * bits, and Get turns the bytes back into floats. The shapes overwrite pixels, alpha included;
 * Blend alone mixes with what is there.
 */
#include "app/PixelCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace murkhold {
namespace {

std::uint32_t Pack(engine::Color c) {
    auto byte = [](float v) {
        // Clamped before scaling, so 1.2 gives 255 and can't spill into the next channel's bits;
        // 0.5 gives 127.5, rounded to 128.
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

engine::Color Unpack(std::uint32_t p) {
    return {(p & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, ((p >> 16) & 0xff) / 255.0f,
            ((p >> 24) & 0xff) / 255.0f};
}

} // namespace

PixelCanvas::PixelCanvas(int width, int height)
    : mWidth(std::max(1, width)), mHeight(std::max(1, height)),
      mPixels(static_cast<size_t>(mWidth) * static_cast<size_t>(mHeight), 0) {}

engine::Color PixelCanvas::Get(int x, int y) const {
    if (!Inside(x, y)) return engine::Color::clear();
    return Unpack(mPixels[static_cast<size_t>(y) * mWidth + x]);
}

void PixelCanvas::Set(int x, int y, engine::Color c) {
    if (Inside(x, y)) mPixels[static_cast<size_t>(y) * mWidth + x] = Pack(c);
}

void PixelCanvas::Blend(int x, int y, engine::Color c) {
    if (!Inside(x, y)) return;
    engine::Color d = Get(x, y);
    // Half-opaque paint over an opaque pixel gives a = 0.5 + 1 * 0.5 = 1, and each channel becomes
    // the mean of the two.
    float a = c.a + d.a * (1 - c.a);
    // Both are fully transparent; mix would divide by zero.
    if (a <= 0) return Set(x, y, engine::Color::clear());
    auto mix = [&](float s, float t) { return (s * c.a + t * d.a * (1 - c.a)) / a; };
    Set(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

void PixelCanvas::Fill(engine::Color c) { std::fill(mPixels.begin(), mPixels.end(), Pack(c)); }

void PixelCanvas::FillRect(int x, int y, int w, int h, engine::Color c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, c);
}

void PixelCanvas::FillCircle(float cx, float cy, float radius, engine::Color c) {
    // With 0 as the inner radius, the strict d > inner test would leave out a pixel whose middle
    // is exactly the centre.
    FillRing(cx, cy, -1, radius, c);
}

void PixelCanvas::FillRing(float cx, float cy, float inner, float outer, engine::Color c) {
    int x0 = static_cast<int>(std::floor(cx - outer)), x1 = static_cast<int>(std::ceil(cx + outer));
    int y0 = static_cast<int>(std::floor(cy - outer)), y1 = static_cast<int>(std::ceil(cy + outer));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d <= outer && d > inner) Set(x, y, c);
        }
}

std::shared_ptr<engine::Texture> PixelCanvas::ToTexture() const {
    return engine::Texture::FromPixels(mWidth, mHeight, mPixels.data());
}

} // namespace murkhold
