#pragma once
// The SDL side of a texture: CPU pixels plus a copy on the renderer that last drew it.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

struct Texture::Impl {
    SDL_Surface* surface = nullptr; // RGBA32
    SDL_Texture* texture = nullptr; // belongs to the renderer with id `rendererId`
    std::uint64_t rendererId = 0;
    // Counts of not fully opaque pixels, summed over the rectangle above and left of each pixel
    // ((w + 1) x (h + 1)); made on first use, left empty when every pixel is opaque.
    std::vector<std::uint32_t> translucentSums;
    std::vector<std::uint32_t> translucentRows; // the same for whole rows: rows above y (h + 1)
    bool translucencyKnown = false;
    bool allOpaque = false;
    // Pixel memory of a large surface made from pixels, on large pages (see SoftwareRenderer); the
    // surface only points at it.
    void* ownedPixels = nullptr;
    std::size_t ownedBytes = 0;
    ~Impl();
};

// Renderers register their ids so that textures know whether their GPU copy is still valid.
namespace SdlRenderers {
std::uint64_t Add();
void Remove(std::uint64_t id);
bool Alive(std::uint64_t id);
} // namespace SdlRenderers

// True when every pixel of the region (texture pixels) is fully opaque: drawing it with full
// opacity can then copy instead of blend, which the software renderer does far faster.
bool SdlRegionOpaque(const Texture& tex, const SDL_Rect& region);
// Works out once which pixels of the texture are opaque (what SdlRegionOpaque looks up).
void SdlLearnTranslucency(const Texture& tex);

// The SDL texture of `tex` for a renderer, made (or re-made) on first use.
SDL_Texture* SdlTextureFor(const Texture& tex, SDL_Renderer* renderer, std::uint64_t rendererId);

} // namespace engine
