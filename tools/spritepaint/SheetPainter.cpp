/*
 * Lays the sprites of a parsed sheet out in a grid and copies their pixels, enlarged by whole
 * factors, into one RGBA image. The largest sprite sets the cell size for the whole grid, and each
 * sprite also yields an atlas entry with its position and pivot.
 */
#include "spritepaint/SheetPainter.h"

#include <algorithm>
#include <cmath>

namespace murkhold::tools {

SheetImage SheetPainter::Paint(const SheetSource& sheet) {
    SheetImage image;
    // The sheet's upscale leaves world sizes alone: ppu 16 at scale 2 becomes 32. A sprite's own
    // scale is not counted here, so it does enlarge that sprite in the world.
    image.ppu = sheet.ppu * sheet.scale;
    const int count = static_cast<int>(sheet.sprites.size());
    int maxW = 0, maxH = 0;
    for (const SpriteImage& s : sheet.sprites) {
        maxW = std::max(maxW, s.width() * s.scale * sheet.scale);
        maxH = std::max(maxH, s.height() * s.scale * sheet.scale);
    }
    const int cellW = maxW + 2, cellH = maxH + 2;
    // Without a column setting the grid is nearly square: 10 sprites give 4 columns and 3 rows.
    int columns = sheet.columns > 0 ? sheet.columns : static_cast<int>(std::ceil(std::sqrt(count)));
    columns = std::clamp(columns, 1, std::max(count, 1));
    const int gridRows = (count + columns - 1) / columns;
    image.width = columns * cellW;
    image.height = gridRows * cellH;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);

    for (int i = 0; i < count; ++i) {
        const SpriteImage& s = sheet.sprites[i];
        const Palette& palette = sheet.palettes[s.palette];
        const int k = s.scale * sheet.scale;
        const int w = s.width() * k, h = s.height() * k;
        const int x0 = (i % columns) * cellW + 1, y0 = (i / columns) * cellH + 1;
        // Each destination pixel of the sprite and of its one-pixel ring takes the source pixel
        // nearest to it, which is the sprite itself inside and its edge on the ring.
        for (int y = -1; y <= h; ++y) {
            // With k = 2 and h = 8, y = -1 is clamped to 0 and takes source row 0, while y = 8 is
            // clamped to 7 and takes row 3.
            const int sy = std::clamp(y, 0, h - 1) / k;
            for (int x = -1; x <= w; ++x) {
                const int sx = std::clamp(x, 0, w - 1) / k;
                // Dereferenced without a test: the sheet parser has already checked that each
                // pixel character has a colour in the sprite's palette.
                const Rgba c = *palette.Find(s.rows[sy][sx]);
                std::uint8_t* out = &image.rgba[(static_cast<size_t>(y0 + y) * image.width + (x0 + x)) * 4];
                out[0] = c.r;
                out[1] = c.g;
                out[2] = c.b;
                out[3] = c.a;
            }
        }
        image.entries.push_back({s.name, x0, y0, w, h, s.pivotX, s.pivotY});
    }
    return image;
}

} // namespace murkhold::tools
