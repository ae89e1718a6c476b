#pragma once
// An image in memory that renderers can draw (sprite sheets, rendered text, interface art).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Texture {
public:
    // Loads a PNG file; null (and a log line) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& png);
    // From 32-bit RGBA pixels (row-major, top row first, R in the lowest byte).
    static std::shared_ptr<Texture> FromPixels(int width, int height, const std::uint32_t* rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return mWidth; }
    int height() const { return mHeight; }
    // The pixels of a region (clipped to the texture) as RGBA, R in the lowest byte, row-major from
    // the top; for composing images on the CPU (interface panels drawn once at their size).
    std::vector<std::uint32_t> ReadRegion(int x, int y, int w, int h) const;

    // Backend data (CPU pixels plus per-renderer GPU copies); only the SDL backend looks inside.
    struct Impl;
    Impl* impl() const { return mImpl.get(); }

    Texture(int w, int h, std::unique_ptr<Impl> impl);

private:
    int mWidth = 0, mHeight = 0;
    std::unique_ptr<Impl> mImpl;
};

} // namespace engine
