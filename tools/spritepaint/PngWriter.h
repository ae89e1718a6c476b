#pragma once
// PNG encoding of an RGBA image (through stb_image_write).
#include <cstdint>
#include <vector>

namespace murkhold::tools {

class PngWriter {
public:
    // Encodes width x height RGBA pixels, rows top to bottom. Empty on failure.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace murkhold::tools
