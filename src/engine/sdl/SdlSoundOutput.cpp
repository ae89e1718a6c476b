// Sound through SDL_mixer: one mixer channel per audio device channel, each clip decoded once into a
// chunk kept on the clip; compressed music streams instead (decoded as it plays).
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

std::uint64_t gNextOutputId = 1;

// Audio back ends print their own complaints to stderr while SDL probes them (ALSA without a sound
// card prints a dozen lines); the caller reports the outcome in one line instead.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        mSaved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (mSaved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (mSaved >= 0) {
            dup2(mSaved, STDERR_FILENO);
            close(mSaved);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int mSaved = -1;
};

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

class MixerOutput final : public SoundOutput {
public:
    explicit MixerOutput(int channels) : mId(gNextOutputId++), mChannels(channels) {}
    ~MixerOutput() override {
        StopStream();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    bool Start(int channel, const AudioClip& clip, float volume, bool loop, float fadeInSeconds) override {
        if (channel < 0 || channel >= mChannels) return false;
        const int fadeMs = static_cast<int>(std::lround(std::max(0.0f, fadeInSeconds) * 1000.0f));
        if (channel == MusicChannel()) {
            StopStream();
            if (Compressed(clip)) return StartStream(clip, volume, loop, fadeMs);
        }
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return false;
        Mix_Volume(channel, MixVolume(volume));
        const int started = fadeMs > 0 ? Mix_FadeInChannelTimed(channel, chunk, loop ? -1 : 0, fadeMs, -1)
                                       : Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
        if (started < 0) {
            Debug::LogWarning("cannot play " + clip.name() + ": " + Mix_GetError());
            return false;
        }
        return true;
    }
    bool Prepare(const AudioClip& clip) override { return ChunkFor(clip) != nullptr; }
    void Stop(int channel) override {
        if (channel == MusicChannel()) StopStream();
        if (channel >= 0 && channel < mChannels) Mix_HaltChannel(channel);
    }
    void SetVolume(int channel, float volume) override {
        if (channel == MusicChannel() && mStream) Mix_VolumeMusic(MixVolume(volume));
        if (channel >= 0 && channel < mChannels) Mix_Volume(channel, MixVolume(volume));
    }
    bool Playing(int channel) const override {
        if (channel == MusicChannel() && mStream) return Mix_PlayingMusic() != 0;
        return channel >= 0 && channel < mChannels && Mix_Playing(channel) != 0;
    }

private:
    int MusicChannel() const { return mChannels - 1; }
    // Ogg Vorbis: decoding a whole track first takes a moment and holds it as raw samples (megabytes
    // for a minute of music); streamed, it is decoded a little at a time as it plays.
    static bool Compressed(const AudioClip& clip) {
        const auto& data = clip.data();
        return data.size() >= 4 && std::equal(data.begin(), data.begin() + 4, "OggS");
    }
    // The stream reads the clip's bytes where they are; the audio device keeps the clip while its
    // channel plays and stops the channel before letting the clip go.
    bool StartStream(const AudioClip& clip, float volume, bool loop, int fadeMs) {
        const auto& data = clip.data();
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music) {
            Debug::LogWarning("cannot decode audio clip " + clip.name() + ": " + Mix_GetError());
            return false;
        }
        Mix_VolumeMusic(MixVolume(volume));
        const int loops = loop ? -1 : 1;
        if ((fadeMs > 0 ? Mix_FadeInMusic(music, loops, fadeMs) : Mix_PlayMusic(music, loops)) != 0) {
            Debug::LogWarning("cannot play " + clip.name() + ": " + Mix_GetError());
            Mix_FreeMusic(music);
            return false;
        }
        mStream = music;
        return true;
    }
    void StopStream() {
        if (!mStream) return;
        Mix_HaltMusic();
        Mix_FreeMusic(mStream);
        mStream = nullptr;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        if (clip.backend && clip.backendOwner == mId) return static_cast<Mix_Chunk*>(clip.backend.get());
        const auto& data = clip.data();
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Debug::LogWarning("cannot decode audio clip " + clip.name() + ": " + Mix_GetError());
            return nullptr;
        }
        clip.backend =
            std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
        clip.backendOwner = mId;
        return chunk;
    }

    std::uint64_t mId;
    int mChannels;
    Mix_Music* mStream = nullptr; // the music channel's track while it streams
};

} // namespace

std::unique_ptr<SoundOutput> SoundOutput::OpenMixer(int channels, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<SoundOutput> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start audio");
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            auto r = fail("cannot open the audio device");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return r;
        }
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(channels);
    return std::make_unique<MixerOutput>(channels);
}

} // namespace engine
