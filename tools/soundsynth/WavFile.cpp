/*
 * Converts between 16-bit PCM samples and the bytes of a RIFF/WAVE file. Encoding writes a fixed
 * 44-byte header and then the samples, while decoding walks the chunks in whatever order they come
 * and skips those it does not know. Both go through small helpers that build numbers byte by byte,
 * so the result does not depend on the byte order of the machine.
 */
#include "soundsynth/WavFile.h"

#include <cstring>

namespace murkhold::tools {
namespace {
// Lowest byte first, as RIFF requires: 0x01020304 is stored as 04 03 02 01.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// The array type takes four-letter literals only; the fifth element is the terminator and is not
// written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}
std::uint32_t Get32(const std::uint8_t* p) {
    // The top byte is widened to unsigned before its shift, since as an int a value of 128 or more
    // would reach the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t Get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
} // namespace

std::vector<std::uint8_t> WavFile::Encode(const std::vector<std::int16_t>& mono, int sampleRate) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(mono.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 44 - 8 = 36 bytes of header,
    // plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second: one channel of two bytes, so 22050 Hz gives 44100.
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);  // bytes per frame
    Put16(out, 16); // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (std::int16_t s : mono)
        Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

std::optional<WavData> WavFile::Decode(const std::vector<std::uint8_t>& bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<WavData> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");
    WavData wav;
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        const std::uint32_t size = Get32(chunk + 4);
        // The loop condition guarantees pos + 8 <= bytes.size(), so this subtraction cannot wrap,
        // as adding a huge `size` to `pos` might.
        if (size > bytes.size() - pos - 8) return fail("a chunk runs past the end of the file");
        const std::uint8_t* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return fail("format chunk too short");
            if (Get16(body) != 1) return fail("not PCM");
            wav.channels = Get16(body + 2);
            wav.sampleRate = static_cast<int>(Get32(body + 4));
            if (Get16(body + 14) != 16) return fail("not 16-bit samples");
            if (wav.channels < 1) return fail("no channels");
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // An odd last byte is half a sample and is dropped. A second data chunk would replace
            // the samples of the first.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<std::int16_t>(Get16(body + 2 * i));
            haveData = true;
        }
        // Chunks are padded to an even length and the size field does not count the pad byte: a
        // size of 5 advances by 14.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    return wav;
}

} // namespace murkhold::tools
