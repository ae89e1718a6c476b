#pragma once
// The text source of one sprite sheet, read and checked in full: settings, palettes, and sprites
// resolved to character grids (mirrors and recolours are worked out here, so every sprite of the
// result stands on its own). Any fault stops with a SourceError at the offending line.
//
//   ppu 16                     settings come first: pixels per world unit,
//   scale 1                    whole-sheet upscale (ppu grows with it), grid columns, default pivot
//   columns 4
//   pivot 0.5 0.5
//   palette arcade             a palette: one character and one colour per line
//     K #1c1820  outline
//   palette moss from arcade   a palette swap: the base palette with some colours replaced
//     g #4f6b3a
//   sprite Cell0               a sprite: options, then its pixel rows (the first palette unless
//     pivot 0.5 0.25           "use PALETTE" says otherwise)
//     KKKK
//     K..K
//   sprite Cell1
//     mirror Cell0             left-right mirror ("mirror Cell0 vertical" flips top to bottom)
//   sprite Cell2
//     recolour Cell0 moss      the same pixels painted with another palette
#include <string>
#include <vector>

#include "common/SourceText.h"
#include "spritepaint/Palette.h"

namespace murkhold::tools {

struct SpriteImage {
    std::string name; // "Cell" + number
    int number = 0;
    int line = 0;                      // where the sprite is declared
    std::vector<std::string> rows;     // character grid, rows top to bottom, all the same width
    int palette = 0;                   // index into SheetSource::palettes
    double pivotX = 0.5, pivotY = 0.5; // normalised, (0, 0) = bottom-left
    int scale = 1;                     // the sprite's own upscale (it grows in the world)

    int width() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
    int height() const { return static_cast<int>(rows.size()); }
};

class SheetSource {
public:
    static SheetSource Parse(const SourceText& text);

    int ppu = 16;
    int scale = 1;   // whole-sheet upscale
    int columns = 0; // 0: chosen so the grid is about square
    std::vector<Palette> palettes;
    std::vector<SpriteImage> sprites; // in source order
};

} // namespace murkhold::tools
