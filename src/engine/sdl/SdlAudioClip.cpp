// Reading a clip's format and length: WAV through SDL, OGG through stb_vorbis. Neither needs an
// audio device, so headless runs know every clip's real length.
#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

#ifdef __EMSCRIPTEN__
// The web build's SDL_mixer carries its own copy of stb_vorbis (under the same names, reading SDL
// streams only), so the clip's length comes from its Ogg pages there.
#include "engine/audio/OggVorbisInfo.h"
#else
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-variable"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>
#pragma GCC diagnostic pop
#undef L
#undef C
#undef R
#endif

namespace engine {

// The format is chosen from the bytes themselves; the name only labels the clip and its warnings.
// Input that can't be read gives a warning and null, so callers must check the result. A returned
// clip holds the file's bytes as they came, not decoded samples.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<unsigned char> bytes, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->mName = std::move(name);
    // The size test comes first because std::equal would read past the end of a shorter buffer.
    // Anything without this mark, empty input included, is tried as WAV.
    bool isOgg = bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "OggS");
    if (isOgg) {
#ifdef __EMSCRIPTEN__
        auto info = OggVorbisInfo::Read(bytes);
        if (!info) {
            Debug::LogWarning("cannot read audio clip " + clip->mName + ": not a readable OGG Vorbis file");
            return nullptr;
        }
        clip->mFrequency = info->sampleRate;
        clip->mChannels = info->channels;
        clip->mLength = info->seconds();
#else
        int error = 0;
        // The decoder reads straight from this memory without copying it, so the bytes must stay
        // where they are until the decoder is closed.
        stb_vorbis* v = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
        if (!v) {
            Debug::LogWarning("cannot read audio clip " + clip->mName + ": not a readable OGG Vorbis file");
            return nullptr;
        }
        stb_vorbis_info info = stb_vorbis_get_info(v);
        clip->mFrequency = static_cast<int>(info.sample_rate);
        clip->mChannels = info.channels;
        // The length has to be asked for while the decoder is still open.
        clip->mLength = stb_vorbis_stream_length_in_seconds(v);
        stb_vorbis_close(v);
#endif
    } else {
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL close the reader whether or not loading succeeds, so no path here frees
        // it. The whole sound is decoded into the buffer just to learn its size.
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
            Debug::LogWarning("cannot read audio clip " + clip->mName + ": " + SDL_GetError());
            return nullptr;
        }
        // A frame is one sample for each channel: 16-bit stereo takes 2 * 2 = 4 bytes, so 176400
        // bytes at 44100 Hz are 44100 frames, or 1 second.
        int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
        clip->mFrequency = spec.freq;
        clip->mChannels = spec.channels;
        // A header with a zero rate or frame size gives length 0 instead of a division by zero.
        clip->mLength = frameBytes > 0 && spec.freq > 0
                            ? static_cast<float>(static_cast<double>(length) / frameBytes / spec.freq)
                            : 0.0f;
        SDL_FreeWAV(buffer);
    }
    // The move comes last because both readers above work on this buffer.
    clip->mData = std::move(bytes);
    return clip;
}

} // namespace engine
