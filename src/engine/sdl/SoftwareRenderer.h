#pragma once
// Offscreen drawing on the CPU into a plain 32-bit pixel buffer (RGBA, R in the lowest byte). It puts
// down the same pixels as SDL's software renderer - the same coverage of fractional rectangles, the
// same nearest-neighbour steps, the same blend arithmetic - but works on whole rows at a time: opaque
// rows are copied, fills are std::fill, blends run four or eight pixels at once, stretched rows use a
// table of source columns (and repeat the row above when it shows the same source row), and a Clear
// is only written where nothing drawn later covers it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SoftwareRenderer final : public Renderer {
public:
    SoftwareRenderer(int width, int height);

    int width() const override { return mOutput.w; }
    int height() const override { return mOutput.h; }
    void Clear(Color c) override;
    void DrawTexture(const Texture& tex, const Rect& src, const Rect& dst, Color tint = Color::white(),
                     float rotationDegrees = 0, bool flipX = false, bool flipY = false) override;
    void FillRect(const Rect& dst, Color c) override;
    void DrawLine(Vector2 a, Vector2 b, Color c) override;
    void SetClip(std::optional<Rect> clip) override;
    bool SaveScreenshot(const std::filesystem::path& png) override;
    std::vector<std::uint32_t> ReadPixels() override;
    void Present() override {}
    bool BeginLayer(int width, int height, Color background) override;
    void EndLayer(const Rect& dst) override;
    void Prepare(const Texture& texture) override;

    // How source pixels meet the target.
    enum class Op : std::uint8_t {
        Copy,        // replace
        CopyTinted,  // replace with the colour multiplied by the tint
        BlendFast,   // alpha blend by shifts (see the source), clear and opaque pixels exact
        Blend,       // alpha blend with exact division by 255
        BlendTinted, // tint (colour and opacity), then Blend
    };
    // Tint bytes (255: unchanged).
    struct Tint {
        std::uint32_t r = 255, g = 255, b = 255, a = 255;
    };
    // Pixels to draw from: a texture's or the layer's. `pitch` counts pixels.
    struct Image {
        const std::uint32_t* px = nullptr;
        int pitch = 0, w = 0, h = 0;
    };
    // Whole-pixel rectangle (x, y, width, height).
    struct IntRect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // Large pixel buffers sit on large memory pages where the system allows it: drawing a sprite
    // touches a page per row, and with small pages that costs more than the pixels themselves.
    template <class T>
    struct PageAllocator {
        using value_type = T;
        PageAllocator() = default;
        template <class U>
        PageAllocator(const PageAllocator<U>&) {}
        T* allocate(std::size_t n) { return static_cast<T*>(AllocatePages(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) { FreePages(p, n * sizeof(T)); }
        template <class U>
        bool operator==(const PageAllocator<U>&) const {
            return true;
        }
    };
    static void* AllocatePages(std::size_t bytes);
    static void FreePages(void* p, std::size_t bytes);

private:
    struct Buffer {
        std::vector<std::uint32_t, PageAllocator<std::uint32_t>> px;
        int w = 0, h = 0;
        // The last Clear is written lazily: row y still owes its colour over [owed0[y], owed1[y]).
        std::vector<int> owed0, owed1;
        int owedRows = 0;
        std::uint32_t owedColour = 0;
    };
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // half-open
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };

    // `src` (inside the image) stretched over `dst` (target pixels, may reach past the edges),
    // mirrored as asked, drawn within the clip.
    void Blit(const Image& img, const IntRect& src, const IntRect& dst, Op op, Tint tint, bool flipX,
              bool flipY);
    // Where a sprite of w x h turned by `degrees` about `centre` (relative to its corner) lands.
    struct Turn {
        Turn(int w, int h, Vector2 centre, double degrees);
        IntRect box;      // relative to the sprite's corner
        int quarter = -1; // 0 to 3 for quarter turns, else -1
        double sampleSin = 0, sampleCos = 1;
    };
    // The general case of a turned sprite, one pixel at a time.
    void BlitRotated(const Image& img, const IntRect& src, const IntRect& dst, Vector2 centre,
                     const Turn& turn, Op op, Tint tint, bool flipX, bool flipY);
    // Writes the owed clear colour where the box is about to be drawn (`covered`: every pixel of
    // the box is replaced, so only the parts beside it may need it).
    static void Settle(Buffer& t, const Box& b, bool covered);
    static void SettleAll(Buffer& t);
    void Fill(Box area, Color c);
    void FillBox(const Box& b, std::uint32_t r, std::uint32_t g, std::uint32_t bl, std::uint32_t a);
    Box FullBox() const { return Box{0, 0, mTarget->w, mTarget->h}; }

    Buffer mOutput;
    Buffer mLayer; // the pixel-art layer, kept between frames while its size stays the same
    Buffer* mTarget = &mOutput;
    Box mClip;       // of the current target
    Box mOutputClip; // the output's clip while a layer is drawn
    bool mInLayer = false;
    std::vector<int> mMapX;          // per destination column: source column
    std::vector<std::uint32_t> mRow; // a gathered source row
};

} // namespace engine
