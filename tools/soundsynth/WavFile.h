#pragma once
// RIFF/WAVE files of 16-bit PCM samples.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace murkhold::tools {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples; // interleaved when there is more than one channel
};

class WavFile {
public:
    static std::vector<std::uint8_t> Encode(const std::vector<std::int16_t>& mono, int sampleRate);
    // Reads a 16-bit PCM file; nullopt with the reason in `error` for anything else.
    static std::optional<WavData> Decode(const std::vector<std::uint8_t>& bytes,
                                         std::string* error = nullptr);
};

} // namespace murkhold::tools
