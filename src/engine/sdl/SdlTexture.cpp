/*
 * Keeps each image as an RGBA surface in memory and makes a renderer's own texture from it when
 * one is first asked for. Load and FromPixels fill the surface; SdlTextureFor converts it and
 * caches the result together with the renderer's id. The set of live ids is shared by all textures
 * and decides whether a cached one may still be destroyed. The opacity queries read the surface
 * too, through a table of counts built once, so its pixels must not change after that. Nothing
 * here takes a lock.
 */
#include "engine/sdl/SdlTexture.h"

#include <SDL_image.h>

#include <algorithm>
#include <new>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/sdl/SoftwareRenderer.h"

namespace engine {

namespace SdlRenderers {
namespace {
std::unordered_set<std::uint64_t>& Ids() {
    static std::unordered_set<std::uint64_t> ids;
    return ids;
}
std::uint64_t gNext = 1;
} // namespace
// Ids are counted up and not reused, so a texture left from a destroyed renderer cannot match a
// new one, as could happen with pointers when an address is used again.
std::uint64_t Add() {
    std::uint64_t id = gNext++;
    Ids().insert(id);
    return id;
}
// SdlRenderer calls this before destroying its SDL renderer; from then on textures made for it are
// left alone.
void Remove(std::uint64_t id) { Ids().erase(id); }
bool Alive(std::uint64_t id) { return Ids().count(id) != 0; }
} // namespace SdlRenderers

Texture::Impl::~Impl() {
    // A renderer frees its own textures when it goes; only free ours while it lives.
    if (texture && SdlRenderers::Alive(rendererId)) SDL_DestroyTexture(texture);
    // The surface may point into the owned pages, which SDL does not free, so it goes first and
    // the pages after it.
    if (surface) SDL_FreeSurface(surface);
    if (ownedPixels) SoftwareRenderer::FreePages(ownedPixels, ownedBytes);
}

Texture::Texture(int w, int h, std::unique_ptr<Impl> impl) : mWidth(w), mHeight(h), mImpl(std::move(impl)) {}
Texture::~Texture() = default;

// Whatever the file's format, the surface ends up as RGBA32; the code below counts on four bytes
// per pixel with alpha last. Failure is logged and gives null.
std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        Debug::LogError("cannot load image " + png.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError("cannot convert image " + png.string() + ": " + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Texture::Impl>();
    impl->surface = rgba;
    return std::make_shared<Texture>(rgba->w, rgba->h, std::move(impl));
}

// Copies the pixels, which must be width * height values without gaps between rows; the caller
// keeps its own buffer.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint32_t* rgba) {
    auto impl = std::make_unique<Texture::Impl>();
    SDL_Surface* s = nullptr;
    // Widened before multiplying so large sizes do not overflow an int. A 512x512 image is exactly
    // 1048576 bytes and already takes the page path.
    const std::size_t bytes = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 4 : 0;
    if (bytes >= (std::size_t{1} << 20)) {
        // Large images (interface panels composed at their size) are read a row at a time in
        // narrow strips; on large pages that costs far less.
        try {
            impl->ownedPixels = SoftwareRenderer::AllocatePages(bytes);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
        impl->ownedBytes = bytes;
        s = SDL_CreateRGBSurfaceWithFormatFrom(impl->ownedPixels, width, height, 32, width * 4,
                                               SDL_PIXELFORMAT_RGBA32);
    } else {
        s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    }
    // Leaving here destroys impl, which also gives back any pages allocated above.
    if (!s) return nullptr;
    SDL_LockSurface(s);
    // Copied by rows because a surface's pitch can be larger than its width in bytes.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                   rgba + static_cast<size_t>(y) * width, static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(s);
    impl->surface = s;
    return std::make_shared<Texture>(width, height, std::move(impl));
}

// The result covers only the part inside the image, so it can be smaller than w * h: 20 columns
// from x = 90 of a 100 wide image give 10. Outside the image it is empty.
std::vector<std::uint32_t> Texture::ReadRegion(int x, int y, int w, int h) const {
    SDL_Surface* s = mImpl ? mImpl->surface : nullptr;
    if (!s) return {};
    int x0 = std::clamp(x, 0, s->w), y0 = std::clamp(y, 0, s->h);
    int x1 = std::clamp(x + w, 0, s->w), y1 = std::clamp(y + h, 0, s->h);
    if (x1 <= x0 || y1 <= y0) return {};
    std::vector<std::uint32_t> out(static_cast<size_t>(x1 - x0) * (y1 - y0));
    SDL_LockSurface(s);
    for (int row = y0; row < y1; ++row)
        SDL_memcpy(out.data() + static_cast<size_t>(row - y0) * (x1 - x0),
                   static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(row) * s->pitch + x0 * 4,
                   static_cast<size_t>(x1 - x0) * 4);
    SDL_UnlockSurface(s);
    return out;
}

void SdlLearnTranslucency(const Texture& tex) {
    Texture::Impl* impl = tex.impl();
    if (!impl || !impl->surface || impl->translucencyKnown) return;
    SDL_Surface* s = impl->surface;
    impl->translucencyKnown = true;
    const int w = s->w, h = s->h;
    // Entry (x, y) counts the translucent pixels above and to the left of that corner, so row 0
    // and column 0 stay zero. In a 2x2 image whose only translucent pixel is top right, the rows
    // are 0 0 0, 0 0 1 and 0 0 1.
    std::vector<std::uint32_t> sums(static_cast<size_t>(w + 1) * (h + 1), 0);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        std::uint32_t run = 0;
        for (int x = 0; x < w; ++x) {
            run += row[x * 4 + 3] != 255; // RGBA32: alpha is the fourth byte
            sums[static_cast<size_t>(y + 1) * (w + 1) + x + 1] =
                sums[static_cast<size_t>(y) * (w + 1) + x + 1] + run;
        }
    }
    SDL_UnlockSurface(s);
    impl->allOpaque = sums.back() == 0;
    if (!impl->allOpaque) {
        // The last column holds the count of all rows above, copied out so that full-width queries
        // touch only this short array. It must be filled before the table is moved away.
        impl->translucentRows.resize(static_cast<size_t>(h) + 1);
        for (int y = 0; y <= h; ++y)
            impl->translucentRows[static_cast<size_t>(y)] = sums[static_cast<size_t>(y) * (w + 1) + w];
        impl->translucentSums = std::move(sums);
    }
}

// Says false when there is no surface, and also for an empty region unless the whole image is
// opaque.
bool SdlRegionOpaque(const Texture& tex, const SDL_Rect& region) {
    Texture::Impl* impl = tex.impl();
    if (!impl || !impl->surface) return false;
    SDL_Surface* s = impl->surface;
    if (!impl->translucencyKnown) SdlLearnTranslucency(tex);
    if (impl->allOpaque) return true;
    if (region.x <= 0 && region.x + region.w >= s->w) { // whole rows: one look-up in a small table
        int y0 = std::clamp(region.y, 0, s->h), y1 = std::clamp(region.y + region.h, 0, s->h);
        return y1 > y0 && impl->translucentRows[static_cast<size_t>(y1)] ==
                              impl->translucentRows[static_cast<size_t>(y0)];
    }
    int x0 = std::clamp(region.x, 0, s->w), y0 = std::clamp(region.y, 0, s->h);
    int x1 = std::clamp(region.x + region.w, 0, s->w), y1 = std::clamp(region.y + region.h, 0, s->h);
    if (x1 <= x0 || y1 <= y0) return false;
    const auto& t = impl->translucentSums;
    auto at = [&](int x, int y) { return t[static_cast<size_t>(y) * (s->w + 1) + x]; };
    // Takes away the parts left of and above the region and adds back their overlap, which was
    // taken twice. For the top right pixel of that 2x2 example this is 1 - 0 - 0 + 0 = 1, so it is
    // not opaque.
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0) == 0;
}

// There is one cached texture per image, so drawing it with two renderers in turn rebuilds it at
// each switch. The result stays owned by the image; after a failure it is null and the next call
// tries again.
SDL_Texture* SdlTextureFor(const Texture& tex, SDL_Renderer* renderer, std::uint64_t rendererId) {
    Texture::Impl* impl = tex.impl();
    if (!impl || !impl->surface) return nullptr;
    if (impl->texture && impl->rendererId == rendererId) return impl->texture;
    // A dead renderer has already freed its textures, so destroying this one would free it twice.
    if (impl->texture && SdlRenderers::Alive(impl->rendererId)) SDL_DestroyTexture(impl->texture);
    // SDL reads this hint when a texture is created, so it has to be set first.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0"); // pixel art: nearest neighbour
    // ARGB8888 is what renderers (and the software renderer's fast blitters) work in.
    if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(impl->surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
        impl->texture = SDL_CreateTextureFromSurface(renderer, argb);
        SDL_FreeSurface(argb);
    } else {
        impl->texture = SDL_CreateTextureFromSurface(renderer, impl->surface);
    }
    impl->rendererId = rendererId;
    if (impl->texture) SDL_SetTextureBlendMode(impl->texture, SDL_BLENDMODE_BLEND);
    return impl->texture;
}

} // namespace engine
