#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> c;
    return c;
}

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
    auto file = Resources::Find(resourceName, {".wav", ".ogg"});
    if (!file) {
        Debug::LogWarning("cannot find audio clip " + std::string(resourceName));
        return nullptr;
    }
    std::string key = file->string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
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
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(b, static_cast<std::uint16_t>(v));
    }
    return FromBytes(std::move(b), std::move(name));
}

void AudioClip::ClearCache() {
    Cache().clear();
}

} // namespace engine
