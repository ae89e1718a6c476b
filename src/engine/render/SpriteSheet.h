#pragma once
// Sprite sheets: a PNG plus an atlas file beside it ("Sprite Sheets/items" is items.png and
// items.atlas in the asset root). The atlas names every sprite:
//
//   <atlas image="items.png" ppu="16">
//     <sprite name="Cell0" x="0" y="0" w="16" h="16" px="0.5" py="0.5"/>
//   </atlas>
//
// x, y, w, h are pixels from the image's top-left; px, py the pivot, normalised with (0, 0) at the
// sprite's bottom-left (default 0.5, 0.5); ppu the image pixels per world unit (default 16). The
// image is found beside the atlas (default: the atlas's own name with .png).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Texture;

class SpriteSheet {
public:
    using SpriteList = std::vector<std::shared_ptr<const Sprite>>;
    // Gets the texture for the atlas's image attribute (empty when the atlas has none); null = missing.
    using ImageLoader = std::function<std::shared_ptr<Texture>(const std::string& image)>;

    struct Parsed {
        SpriteList sprites;              // in atlas order; a sprite with an error is left out
        std::vector<std::string> errors; // one line per problem
    };
    // Reads atlas text. A malformed document, another root element, a missing image or a bad ppu give
    // no sprites at all.
    static Parsed Parse(std::string_view atlasText, const ImageLoader& loadImage);

    // Every sprite of the sheet at a resource path, in atlas order. Cached: later calls share the
    // same sprites. A missing or broken sheet is logged once and gives what could be read (maybe none).
    static SpriteList LoadAll(std::string_view path);
    // The first sprite of the list whose name equals `name` exactly; null when none.
    static std::shared_ptr<const Sprite> Find(const SpriteList& sprites, std::string_view name);
    // LoadAll then Find.
    static std::shared_ptr<const Sprite> Load(std::string_view path, std::string_view name);
    // Forgets every loaded sheet (also done when the asset root changes).
    static void ClearCache();
};

} // namespace engine
