#pragma once
// The channels sounds play on. There is a fixed number of effect channels (32 unless opened with
// another count) plus one music channel. When every effect channel is busy, a new sound takes the
// channel of the least important one playing (the highest priority number; the oldest among equals)
// if it is itself more important (a lower number; 0 is the most important); otherwise the new sound
// is dropped. Music never competes with effects; a new track replaces the current one.
//
// Without sound (headless runs, tests, or a machine without an audio device) the device is silent but
// keeps time: each sound counts as playing for its clip's real length, measured on the unscaled
// clock as the engine advances frames. Like real sound, it keeps playing while the time scale is 0.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;
class SoundOutput;

class AudioDevice final : public EngineSystem {
public:
    static constexpr int DefaultChannels = 32;
    using Voice = std::uint64_t; // 0: no voice

    // One engine's device is Engine::audio(): silent with DefaultChannels until opened; it takes
    // part in every frame of that engine from its first use.

    // Sound through SDL_mixer. Without a usable device the game runs silent, with one log line;
    // returns whether sound is heard.
    bool Open(int channels = DefaultChannels);
    // No device: timed silence (headless runs, tests).
    void OpenSilent(int channels = DefaultChannels);
    // Stops everything and closes the device (the device is silent afterwards).
    void Close();
    bool silent() const { return mOutput == nullptr; }
    int channels() const { return static_cast<int>(mVoices.size()) - 1; }
    int busyChannels() const; // effect channels only

    // Makes the clip ready to start at once: the sound output decodes it now (nothing to do when
    // silent). Effects a level may play are prepared when it starts, so that a blow or a pickup in
    // the middle of play reads and decodes nothing.
    void Prepare(const AudioClip& clip);
    Voice Play(std::shared_ptr<AudioClip> clip, float volume, int priority, bool loop);
    // With fadeInSeconds > 0 the track rises from silence over that time.
    Voice PlayMusic(std::shared_ptr<AudioClip> clip, float volume, bool loop, float fadeInSeconds = 0);
    bool IsPlaying(Voice voice) const;
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    void StopAll();

    // Start of the frame: time the silent voices, free the ended ones.
    void PreFrame() override;

    ~AudioDevice() override;

private:
    friend class Engine;
    AudioDevice();
    struct Slot {
        std::shared_ptr<AudioClip> clip;
        std::uint32_t generation = 0;
        bool active = false;
        bool loop = false;
        int priority = 0;
        std::uint64_t serial = 0; // start order
        double elapsed = 0;       // seconds of unscaled time (silent device)
    };
    void Reset(int channels);
    Voice Start(int slot, std::shared_ptr<AudioClip> clip, float volume, int priority, bool loop,
                float fadeIn);
    int SlotOf(Voice voice) const; // -1 when the voice has ended
    void Free(int slot);

    std::vector<Slot> mVoices; // effect channels, then the music channel
    std::unique_ptr<SoundOutput> mOutput;
    std::uint64_t mSerial = 0;
};

} // namespace engine
