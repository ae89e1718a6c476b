#pragma once
// The format and length of an Ogg Vorbis clip, read from its pages without decoding it: the
// identification header gives the rate and channels, the last page's granule position the number
// of samples. The web build measures its clips this way (its SDL_mixer carries the decoder).
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

struct OggVorbisInfo {
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t samples = 0; // per channel
    float seconds() const { return sampleRate > 0 ? static_cast<float>(double(samples) / sampleRate) : 0.0f; }

    // nullopt for anything but a whole Ogg stream whose first packet is a Vorbis identification
    // header.
    static std::optional<OggVorbisInfo> Read(const std::vector<unsigned char>& bytes);
};

} // namespace engine
