// The window draws through SDL's renderer API (accelerated, or SDL's software renderer). Offscreen
// drawing uses our own software renderer (SoftwareRenderer.h); SDL's software renderer on a surface
// stays available to compare pictures against.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/SdlTexture.h"
#include "engine/sdl/SoftwareRenderer.h"

namespace engine {
namespace {

Renderer* gCurrent = nullptr;

SDL_Rect ToSdl(const Rect& r) {
    return SDL_Rect{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                    static_cast<int>(std::floor(r.x + r.width)) - static_cast<int>(std::floor(r.x)),
                    static_cast<int>(std::floor(r.y + r.height)) - static_cast<int>(std::floor(r.y))};
}
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

class SdlRenderer final : public Renderer {
public:
    SdlRenderer(SDL_Renderer* r, SDL_Surface* offscreen)
        : mRenderer(r), mSurface(offscreen), mId(SdlRenderers::Add()) {
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        mSoftware = SDL_GetRendererInfo(mRenderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    ~SdlRenderer() override {
        if (gCurrent == this) gCurrent = nullptr;
        SdlRenderers::Remove(mId);
        if (mLayer) SDL_DestroyTexture(mLayer);
        SDL_DestroyRenderer(mRenderer);
        if (mSurface) SDL_FreeSurface(mSurface);
    }
    int width() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        return w;
    }
    int height() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(mRenderer, &w, &h);
        return h;
    }
    void Clear(Color c) override {
        // The shell clears before each frame and the world's drawing clears again: on a GPU every
        // clear fills the whole target, so a clear that would change nothing is left out.
        const std::uint32_t colour = (std::uint32_t{Byte(c.r)} << 24) | (std::uint32_t{Byte(c.g)} << 16) |
                                     (std::uint32_t{Byte(c.b)} << 8) | Byte(c.a);
        if (mClearedTo == colour && !mInLayer) return;
        SDL_SetRenderDrawColor(mRenderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderClear(mRenderer);
        mClearedTo = mInLayer ? kNotCleared : colour;
    }
    void DrawTexture(const Texture& tex, const Rect& src, const Rect& dst, Color tint, float rotationDegrees,
                     bool flipX, bool flipY) override {
        mClearedTo = kNotCleared;
        SDL_Texture* t = SdlTextureFor(tex, mRenderer, mId);
        if (!t) return;
        SDL_SetTextureColorMod(t, Byte(tint.r), Byte(tint.g), Byte(tint.b));
        SDL_SetTextureAlphaMod(t, Byte(tint.a));
        SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                   static_cast<int>(src.height)};
        SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        if (rotationDegrees == 0 && flip == 0) {
            // An opaque region drawn at full opacity looks the same copied as blended, and copies are
            // much faster in software. On a GPU blending costs nothing, and one blend mode for all
            // keeps consecutive sprites of a texture in one draw call (SDL batches them while the
            // texture and blend mode stay the same).
            bool copy = mSoftware && tint.a >= 1.0f && SdlRegionOpaque(tex, s);
            SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(mRenderer, t, &s, &d);
        } else {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(mRenderer, t, &s, &d, rotationDegrees, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
    }
    void FillRect(const Rect& dst, Color c) override {
        mClearedTo = kNotCleared;
        if (!(dst.width > 0) || !(dst.height > 0)) return; // SDL would still fill one pixel
        SetDrawColor(c);
        SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
        SDL_RenderFillRectF(mRenderer, &d);
    }
    void DrawLine(Vector2 a, Vector2 b, Color c) override {
        mClearedTo = kNotCleared;
        SetDrawColor(c);
        SDL_RenderDrawLineF(mRenderer, a.x, a.y, b.x, b.y);
    }
    void SetClip(std::optional<Rect> clip) override {
        if (!clip) {
            SDL_RenderSetClipRect(mRenderer, nullptr);
            return;
        }
        SDL_Rect r = ToSdl(*clip);
        SDL_RenderSetClipRect(mRenderer, &r);
    }
    bool SaveScreenshot(const std::filesystem::path& png) override {
        int w = width(), h = height();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return false;
        bool ok =
            SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
        if (ok) {
            // Screenshots are opaque whatever the clear colour's alpha.
            auto* px = static_cast<Uint8*>(shot->pixels);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    px[y * shot->pitch + x * 4 + 3] = 255;
            ok = IMG_SavePNG(shot, png.c_str()) == 0;
        }
        if (!ok) Debug::LogError("cannot write screenshot " + png.string() + ": " + SDL_GetError());
        SDL_FreeSurface(shot);
        return ok;
    }
    std::vector<std::uint32_t> ReadPixels() override {
        int w = width(), h = height();
        std::vector<std::uint32_t> out(static_cast<size_t>(w) * h);
        if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0)
            out.clear();
        return out;
    }
    void Present() override {
        mClearedTo = kNotCleared; // a new frame's buffer holds whatever it holds
        if (!mSurface) SDL_RenderPresent(mRenderer);
    }
    void Prepare(const Texture& texture) override {
        SdlLearnTranslucency(texture);
        SdlTextureFor(texture, mRenderer, mId);
    }
    bool BeginLayer(int width, int height, Color background) override {
        if (mInLayer || width <= 0 || height <= 0) return false;
        if (!mLayer || mLayerW != width || mLayerH != height) {
            if (mLayer) SDL_DestroyTexture(mLayer);
            mLayer = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                       height);
            mLayerW = width;
            mLayerH = height;
            if (!mLayer) {
                if (!mLayerFailed)
                    Debug::LogWarning(std::string("cannot create a drawing layer: ") + SDL_GetError());
                mLayerFailed = true;
                return false;
            }
            SDL_SetTextureScaleMode(mLayer, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(mLayer, SDL_BLENDMODE_NONE);
        }
        if (SDL_SetRenderTarget(mRenderer, mLayer) != 0) return false;
        mInLayer = true;
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        Clear(Color(background.r, background.g, background.b, 1));
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        return true;
    }
    void EndLayer(const Rect& dst) override {
        if (!mInLayer) return;
        mInLayer = false;
        mClearedTo = kNotCleared;
        SDL_SetRenderTarget(mRenderer, nullptr);
        SDL_FRect d{dst.x, dst.y, dst.width, dst.height};
        SDL_RenderCopyF(mRenderer, mLayer, nullptr, &d);
    }

private:
    // Opaque colours replace what is there (no blending needed, and much faster in software).
    void SetDrawColor(Color c) {
        SDL_SetRenderDrawColor(mRenderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_SetRenderDrawBlendMode(mRenderer, Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }

    SDL_Renderer* mRenderer;
    SDL_Surface* mSurface;
    std::uint64_t mId;
    // The pixel-art layer, kept between frames while its size stays the same.
    SDL_Texture* mLayer = nullptr;
    int mLayerW = 0, mLayerH = 0;
    bool mInLayer = false;
    bool mLayerFailed = false;
    bool mSoftware = false; // SDL's software renderer (offscreen, or a window without a GPU)
    // The colour the output was cleared to with nothing drawn since, or kNotCleared.
    static constexpr std::uint64_t kNotCleared = ~std::uint64_t{0};
    std::uint64_t mClearedTo = kNotCleared;
};

} // namespace

Renderer* Renderer::Current() { return gCurrent; }
void Renderer::SetCurrent(Renderer* r) { gCurrent = r; }

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
    if (width < 0 || height < 0) {
        Debug::LogError("cannot create an offscreen target of " + std::to_string(width) + "x" +
                        std::to_string(height));
        return nullptr;
    }
    return std::make_unique<SoftwareRenderer>(width, height);
}

std::unique_ptr<Renderer> Renderer::CreateOffscreenSdl(int width, int height) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Debug::LogError(std::string("cannot create offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        Debug::LogError(std::string("cannot create software renderer: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, s);
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(void* sdlWindow, bool vsync) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Debug::LogError(std::string("cannot create window renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(r, nullptr);
}

} // namespace engine
