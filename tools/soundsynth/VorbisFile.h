#pragma once
// Ogg Vorbis files of mono clips, for the downloads that must stay small (the web build's music).
#include <cstdint>
#include <vector>

namespace murkhold::tools {

class VorbisFile {
public:
    // `quality` is libvorbis' variable-bit-rate scale, -0.1 (smallest) to 1.0. Throws
    // std::runtime_error when the encoder refuses the settings.
    static std::vector<std::uint8_t> Encode(const std::vector<float>& mono, int sampleRate, float quality);
};

} // namespace murkhold::tools
