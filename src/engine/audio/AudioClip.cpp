/*
 * Finds, reads and caches sounds through two maps. Load asks the by-name map first; on a miss
 * LoadFile resolves the name to a file and asks the by-file map, then tries FromWavHeader, and if
 * that gives null hands the whole file to FromBytes. A header-only clip keeps its path in mFile
 * until the first data() call reads the bytes. Both maps share ownership of their clips, so an
 * entry keeps its clip alive even when nobody else holds it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

// The clips by the very name they were asked for, so that playing a clip again finds it without
// looking for its file (or building a path); emptied when the asset root changes.
struct NameCache {
    std::uint64_t rootStamp = 0;
    // std::less<> lets find compare a string_view directly, with no temporary std::string.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
NameCache& ByName() {
    static NameCache c;
    // Compared on each access, so names resolved under an old root are dropped before the next
    // look-up. The by-file map is left alone.
    if (c.rootStamp != Resources::RootStamp()) {
        c.clips.clear();
        c.rootStamp = Resources::RootStamp();
    }
    return c;
}

std::uint64_t gFileLookups = 0;

void Put32(std::vector<unsigned char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void Put16(std::vector<unsigned char>& b, std::uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourceName) {
    NameCache& byName = ByName();
    if (auto it = byName.clips.find(resourceName); it != byName.clips.end()) return it->second;
    ++gFileLookups;
    std::shared_ptr<AudioClip> clip = LoadFile(resourceName);
    // A name without a clip is remembered too: playing it again neither searches the disk nor logs.
    byName.clips.emplace(std::string(resourceName), clip);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(std::string_view resourceName) {
    auto file = Resources::Find(resourceName, {".wav", ".ogg"});
    if (!file) {
        Debug::LogWarning("cannot find audio clip " + std::string(resourceName));
        return nullptr;
    }
    std::string key = file->string();
    auto& cache = Cache();
    // Different names that resolve to the same path share one clip, which keeps the name of the
    // first request.
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    if (auto clip = FromWavHeader(*file, std::string(resourceName))) {
        cache[key] = clip;
        return clip;
    }
    auto bytes = Resources::LoadBytes(*file);
    if (!bytes) {
        Debug::LogWarning("cannot read audio clip " + key);
        return nullptr;
    }
    auto clip = FromBytes(std::move(*bytes), std::string(resourceName));
    if (clip) cache[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
    auto bytes = Resources::LoadBytes(file);
    if (!bytes) {
        Debug::LogWarning("cannot read audio clip " + file.string());
        return nullptr;
    }
    return FromBytes(std::move(*bytes), file.stem().string());
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                                  int frequency) {
    std::vector<unsigned char> b;
    auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // 44 is the header: 12 bytes of RIFF start, 24 of fmt chunk and 8 of data chunk head. The RIFF
    // size leaves out its own first 8 bytes, hence 36 below: three samples give 6 data bytes and a
    // RIFF size of 42.
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    Put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, 1); // mono
    Put32(b, static_cast<std::uint32_t>(frequency));
    Put32(b, static_cast<std::uint32_t>(frequency) * 2);
    Put16(b, 2);
    Put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, dataBytes);
    for (float s : samples) {
        // Clamping keeps the product within 16 bits: 1.0 gives 32767, -1.0 gives -32767, and 0.5
        // gives 16384 (16383.5 rounded away from zero).
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(b, static_cast<std::uint16_t>(v));
    }
    return FromBytes(std::move(b), std::move(name));
}

namespace {
std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned before its shift, as a value of 0x80 or more would reach
    // the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

std::shared_ptr<AudioClip> AudioClip::FromWavHeader(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    // Only these bytes are searched for chunks; a data chunk that starts beyond them is left to
    // the full read in LoadFile.
    unsigned char head[4096];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec || got < 12 || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return nullptr;
    int channels = 0, rate = 0, blockAlign = 0, bits = 0;
    // Stays false until a PCM fmt chunk is seen, so a data chunk that comes first is refused.
    bool pcm = false;
    for (std::size_t at = 12; at + 8 <= got;) {
        const std::uint32_t size = Le32(head + at + 4);
        const unsigned char* body = head + at + 8;
        if (std::memcmp(head + at, "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + 16 > got) return nullptr;
            pcm = Le16(body) == 1;
            channels = Le16(body + 2);
            rate = static_cast<int>(Le32(body + 4));
            blockAlign = Le16(body + 12);
            bits = Le16(body + 14);
        } else if (std::memcmp(head + at, "data", 4) == 0) {
            // Anything unusual (compressed, truncated, odd sizes) is left to the full reader.
            if (!pcm || channels < 1 || channels > 8 || rate <= 0 ||
                (bits != 8 && bits != 16 && bits != 32) || blockAlign != channels * bits / 8 ||
                at + 8 + size > fileSize)
                return nullptr;
            auto clip = std::make_shared<AudioClip>();
            clip->mName = std::move(name);
            clip->mFrequency = rate;
            clip->mChannels = channels;
            // Bytes, over bytes per frame, over frames per second: 352800 bytes of 16-bit stereo
            // (4 per frame) at 44100 Hz last 2 seconds.
            clip->mLength = static_cast<float>(static_cast<double>(size) / blockAlign / rate);
            clip->mFile = file;
            return clip;
        }
        at += 8 + size + (size & 1);
    }
    return nullptr;
}

const std::vector<unsigned char>& AudioClip::data() const {
    if (!mFile.empty()) {
        auto bytes = Resources::LoadBytes(mFile);
        if (bytes)
            mData = std::move(*bytes);
        else
            Debug::LogWarning("cannot read audio clip " + mFile.string());
        // Cleared after a failed read as well, so the file is tried once and later calls return
        // the empty mData without logging again.
        mFile.clear();
    }
    return mData;
}

std::uint64_t AudioClip::FileLookups() { return gFileLookups; }

void AudioClip::ClearCache() {
    // Both maps must be emptied, or a clip left in either could be handed out again. Clips held
    // elsewhere stay valid.
    Cache().clear();
    ByName().clips.clear();
}

} // namespace engine
