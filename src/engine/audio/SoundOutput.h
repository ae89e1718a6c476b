#pragma once
// Where the audio device's channels are heard: SDL_mixer on the system's audio device. The audio
// device decides which clip plays on which channel; the output only plays them.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // SDL_mixer with `channels` channels on the default audio device; null with the reason in `error`
    // when there is no usable device. The last channel is the music's: a compressed clip there
    // streams (decoded as it plays) instead of being decoded whole first.
    static std::unique_ptr<SoundOutput> OpenMixer(int channels, std::string* error);

    // False (with a log line) when the clip cannot be decoded. With fadeInSeconds > 0 the sound rises
    // from silence to `volume` over that time (sample by sample, so a clip that starts loud does not
    // click).
    virtual bool Start(int channel, const AudioClip& clip, float volume, bool loop, float fadeInSeconds) = 0;
    // Decodes the clip now, so that starting it later does no work (a level's effects are prepared
    // when the level starts). False (with a log line) when it cannot be decoded.
    virtual bool Prepare(const AudioClip& clip) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool Playing(int channel) const = 0;
};

} // namespace engine
