/*
 * Walks an Ogg file in memory page by page. The first page supplies the channels, the rate and the
 * serial number of the stream to follow; later pages with that serial update the sample count and
 * report the end of the stream. A malformed or truncated page anywhere, even one of another
 * stream, makes the whole read fail.
 */
#include "engine/audio/OggVorbisInfo.h"

#include <cstring>

namespace engine {
namespace {

std::uint64_t Little(const unsigned char* p, int n) {
    // Starts at the highest byte, so 44 AC 00 00 gives 0xAC44, which is 44100.
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

std::optional<OggVorbisInfo> OggVorbisInfo::Read(const std::vector<unsigned char>& bytes) {
    constexpr std::size_t kHeader = 27; // up to the segment count
    OggVorbisInfo info;
    std::uint32_t serial = 0;
    bool first = true, ended = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (bytes.size() - at < kHeader || std::memcmp(&bytes[at], "OggS", 4) != 0 || bytes[at + 4] != 0)
            return std::nullopt;
        const unsigned char* page = &bytes[at];
        const std::size_t segments = page[26];
        if (bytes.size() - at < kHeader + segments) return std::nullopt;
        // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += page[kHeader + i];
        // The check above guarantees that this unsigned subtraction cannot wrap.
        if (bytes.size() - at - kHeader - segments < body) return std::nullopt;
        const unsigned char* data = page + kHeader + segments;
        const auto pageSerial = static_cast<std::uint32_t>(Little(page + 14, 4));
        if (first) {
            // The identification header: type 1, "vorbis", version 0, channels, rate.
            if (body < 30 || data[0] != 1 || std::memcmp(data + 1, "vorbis", 6) != 0 ||
                Little(data + 7, 4) != 0)
                return std::nullopt;
            info.channels = data[11];
            info.sampleRate = static_cast<int>(Little(data + 12, 4));
            if (info.channels == 0 || info.sampleRate <= 0) return std::nullopt;
            serial = pageSerial;
            first = false;
        } else if (pageSerial == serial) {
            const std::uint64_t granule = Little(page + 6, 8);
            if (granule != ~std::uint64_t{0}) info.samples = granule; // all ones: no packet ends here
            if (page[5] & 4) ended = true;                            // end of stream
        }
        at += kHeader + segments + body;
    }
    if (first || !ended) return std::nullopt;
    return info;
}

} // namespace engine
