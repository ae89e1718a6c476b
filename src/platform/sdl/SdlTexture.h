#pragma once
// The SDL side of a texture: CPU pixels plus a copy on the renderer that last drew it.
#include <SDL.h>

#include <cstdint>

#include "platform/Texture.h"

namespace engine {

struct Texture::Impl {
    SDL_Surface* surface = nullptr;  // RGBA32
    SDL_Texture* texture = nullptr;  // belongs to the renderer with id `rendererId`
    std::uint64_t rendererId = 0;
    ~Impl();
};

// Renderers register their ids so that textures know whether their GPU copy is still valid.
namespace SdlRenderers {
std::uint64_t Add();
void Remove(std::uint64_t id);
bool Alive(std::uint64_t id);
} // namespace SdlRenderers

// The SDL texture of `tex` for a renderer, made (or re-made) on first use.
SDL_Texture* SdlTextureFor(const Texture& tex, SDL_Renderer* renderer, std::uint64_t rendererId);

} // namespace engine
