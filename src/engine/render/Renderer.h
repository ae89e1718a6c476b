#pragma once
// A drawing target: the game window (SDL renderer, vsync) or an offscreen software surface that can be
// written to a PNG without any display. Draw calls use pixels with the origin at the top-left, y down.
// (Screen points seen by the game - pointer events, camera conversions, interface rectangles - use
// pixels with the origin at the bottom-left, y up; Screen.h converts.)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

class Renderer {
public:
    virtual ~Renderer() = default;
    // The target the engine draws to this frame (window or offscreen); null before one exists.
    static Renderer* Current();
    static void SetCurrent(Renderer* r);
    // An offscreen target of the given size (software rendering, no display needed).
    static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
    // The same through SDL's own software renderer: slower; for comparing pictures.
    static std::unique_ptr<Renderer> CreateOffscreenSdl(int width, int height);
    // A renderer for an SDL_Window (passed as void* so that game code never sees SDL types).
    static std::unique_ptr<Renderer> CreateForWindow(void* sdlWindow, bool vsync);

    virtual int width() const = 0; // output size in pixels
    virtual int height() const = 0;
    virtual void Clear(Color c) = 0;
    // src in texture pixels; dst in target pixels; rotation in degrees clockwise about the centre of dst.
    virtual void DrawTexture(const Texture& tex, const Rect& src, const Rect& dst,
                             Color tint = Color::white(), float rotationDegrees = 0, bool flipX = false,
                             bool flipY = false) = 0;
    virtual void FillRect(const Rect& dst, Color c) = 0;
    virtual void DrawLine(Vector2 a, Vector2 b, Color c) = 0;
    // Limits drawing to a rectangle (target pixels); nullopt removes the limit.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    // Writes what has been drawn since the last Clear to a PNG; false with a log line on failure.
    virtual bool SaveScreenshot(const std::filesystem::path& png) = 0;
    // Every pixel drawn so far as RGBA (R in the lowest byte), row-major from the top; for tests and
    // screenshots. Call before Present.
    virtual std::vector<std::uint32_t> ReadPixels() = 0;
    // Shows the frame (window) or does nothing (offscreen).
    virtual void Present() = 0;

    // Low-resolution drawing for pixel art. After BeginLayer the draw calls go to an offscreen layer of
    // width x height pixels, first filled with `background`; EndLayer copies the whole layer into `dst`
    // (target pixels, nearest neighbour, replacing what was there, within the clip) and draws to the
    // output again. BeginLayer is false when the target cannot make layers (then draw directly).
    virtual bool BeginLayer(int /*width*/, int /*height*/, Color /*background*/) { return false; }
    virtual void EndLayer(const Rect& /*dst*/) {}

    // Does now what the target would do when it first draws a texture (it looks once which parts
    // are opaque; a window also makes its copy of it), so that a picture first shown in the middle
    // of play costs that frame no more than any other. Sprite renderers and tile layers call it as
    // they are given a picture; drawing works without it.
    virtual void Prepare(const Texture& /*texture*/) {}
    // Prepare on the current target, if there is one.
    static void PrepareCurrent(const Texture& texture) {
        if (Renderer* r = Current()) r->Prepare(texture);
    }
};

} // namespace engine
