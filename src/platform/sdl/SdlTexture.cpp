/*
 * Keeps each texture's pixels in an SDL surface and makes the renderer's copy from it when first
 * drawn. A copy is tagged with a renderer id, and the set of living ids tells whether it may still
 * be destroyed.
 */
#include "platform/sdl/SdlTexture.h"

#include <SDL_image.h>

#include <unordered_set>

#include "platform/Debug.h"

namespace engine {

namespace SdlRenderers {
namespace {
std::unordered_set<std::uint64_t>& Ids() {
    static std::unordered_set<std::uint64_t> ids;
    return ids;
}
// Ids start at 1, so the default rendererId of 0 matches no renderer, and they are not reused, so
// a stale id cannot pass for a newer renderer.
std::uint64_t gNext = 1;
} // namespace
std::uint64_t Add() {
    std::uint64_t id = gNext++;
    Ids().insert(id);
    return id;
}
void Remove(std::uint64_t id) { Ids().erase(id); }
bool Alive(std::uint64_t id) { return Ids().count(id) != 0; }
} // namespace SdlRenderers

Texture::Impl::~Impl() {
    // A renderer frees its own textures when it goes; only free ours while it lives.
    if (texture && SdlRenderers::Alive(rendererId)) SDL_DestroyTexture(texture);
    if (surface) SDL_FreeSurface(surface);
}

Texture::Texture(int w, int h, std::unique_ptr<Impl> impl) : mWidth(w), mHeight(h), mImpl(std::move(impl)) {}
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) {
        Debug::LogError("cannot load image " + png.string() + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion does not leak the loaded image.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError("cannot convert image " + png.string() + ": " + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Texture::Impl>();
    impl->surface = rgba;
    return std::make_shared<Texture>(rgba->w, rgba->h, std::move(impl));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint32_t* rgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    // Goes row by row because SDL may pad rows: a width of 3 copies 12 bytes, while the
    // destination advances by pitch. The source must be tightly packed, width * height pixels.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * width,
                   static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(s);
    auto impl = std::make_unique<Texture::Impl>();
    impl->surface = s;
    return std::make_shared<Texture>(width, height, std::move(impl));
}

SDL_Texture* SdlTextureFor(const Texture& tex, SDL_Renderer* renderer, std::uint64_t rendererId) {
    Texture::Impl* impl = tex.impl();
    if (!impl || !impl->surface) return nullptr;
    if (impl->texture && impl->rendererId == rendererId) return impl->texture;
    // One copy is kept at a time, so drawing a texture on two renderers in turn rebuilds it at
    // each switch.
    if (impl->texture && SdlRenderers::Alive(impl->rendererId)) SDL_DestroyTexture(impl->texture);
    // SDL reads this hint when a texture is created, so it has to be set first.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0"); // pixel art: nearest neighbour
    // On failure the pointer stays null and the next call tries again.
    impl->texture = SDL_CreateTextureFromSurface(renderer, impl->surface);
    impl->rendererId = rendererId;
    if (impl->texture) SDL_SetTextureBlendMode(impl->texture, SDL_BLENDMODE_BLEND);
    return impl->texture;
}

} // namespace engine
