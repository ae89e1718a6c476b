#pragma once
// The atlas file read by the engine's sheet loader beside each PNG:
//   <atlas image="items.png" ppu="16">
//     <sprite name="Cell0" x="1" y="1" w="16" h="16" px="0.5" py="0.5"/>
//   </atlas>
// x, y, w, h in pixels from the image's top-left; px, py the pivot normalised to the sprite with
// (0, 0) at its bottom-left; ppu the image pixels per world unit.
#include <string>

#include "spritepaint/SheetPainter.h"

namespace murkhold::tools {

class AtlasWriter {
public:
    static std::string Write(const SheetImage& image, const std::string& imageFileName);
};

} // namespace murkhold::tools
