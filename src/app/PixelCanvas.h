#pragma once
// A small RGBA picture painted pixel by pixel in code (the menus' backdrop, the title lettering, the
// control samples), turned into a texture when done. Pixels outside the picture are ignored.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Texture;
}

namespace murkhold {

class PixelCanvas {
public:
    PixelCanvas(int width, int height);

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < mWidth && y < mHeight; }

    engine::Color Get(int x, int y) const;
    void Set(int x, int y, engine::Color c);
    // Paints `c` over the pixel by its alpha.
    void Blend(int x, int y, engine::Color c);
    void Fill(engine::Color c);
    void FillRect(int x, int y, int w, int h, engine::Color c);
    // A filled disc (centre and radius in pixels, may be fractional).
    void FillCircle(float cx, float cy, float radius, engine::Color c);
    // A ring between two radii.
    void FillRing(float cx, float cy, float inner, float outer, engine::Color c);

    std::shared_ptr<engine::Texture> ToTexture() const;

private:
    int mWidth, mHeight;
    std::vector<std::uint32_t> mPixels; // R in the lowest byte
};

} // namespace murkhold
