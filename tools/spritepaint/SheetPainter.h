#pragma once
// Paints the sprites of a sheet source into one RGBA image, packed in a grid of equal cells in source
// order. Every sprite sits one pixel in from its cell's corner and the ring of pixels around it
// repeats its edge pixels, so a nearest-neighbour sampler that strays by a fraction of a pixel at a
// sprite's border picks up the sprite's own edge, never its neighbour.
#include <cstdint>
#include <string>
#include <vector>

#include "spritepaint/SheetSource.h"

namespace murkhold::tools {

struct AtlasEntry {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0; // pixels, from the image's top-left
    double px = 0.5, py = 0.5;      // pivot, normalised, (0, 0) = bottom-left
};

struct SheetImage {
    int width = 0, height = 0;
    int ppu = 16;                   // pixels per world unit of the image
    std::vector<std::uint8_t> rgba; // width * height * 4, rows top to bottom
    std::vector<AtlasEntry> entries;

    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class SheetPainter {
public:
    static SheetImage Paint(const SheetSource& sheet);
};

} // namespace murkhold::tools
