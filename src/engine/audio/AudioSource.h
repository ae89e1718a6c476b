#pragma once
// A sound source on a scene object: a clip with volume, priority (0 is the most important, 256 the
// least; 128 unless set), looping, and playing on its own when enabled (playOnAwake, on unless set).
// Play restarts the source's clip; PlayOneShot adds a sound beside it; Stop ends both; isPlaying is
// true while any of them is heard. A music source plays on the audio device's music channel.
// Sounds follow the unscaled clock: they go on while the time scale is 0. A source that is disabled
// or destroyed stops its sounds.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
public:
    static constexpr int DefaultPriority = 128;

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return mClip; }
    void clip(std::shared_ptr<AudioClip> c) { mClip = std::move(c); }
    float volume() const { return mVolume; }
    void volume(float v); // 0..1; changes the sounds already playing too
    int priority() const { return mPriority; }
    void priority(int p); // 0..256
    bool loop() const { return mLoop; }
    void loop(bool on) { mLoop = on; }
    bool playOnAwake() const { return mPlayOnAwake; }
    void playOnAwake(bool on) { mPlayOnAwake = on; }
    bool music() const { return mMusic; }
    void music(bool on) { mMusic = on; }
    // Music started by Play rises from silence to the volume over this many seconds (0: at once), so
    // a track whose first samples are loud starts without a click.
    float fadeIn() const { return mFadeIn; }
    void fadeIn(float seconds) { mFadeIn = seconds < 0 ? 0 : seconds; }

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    void Stop();
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    const char* TypeName() const override { return "AudioSource"; }

    // Lets object templates name "AudioSource" with the attributes clip (resource name), volume,
    // priority, loop, playOnAwake and music.
    static void RegisterComponent();

private:
    std::shared_ptr<AudioClip> mClip;
    float mVolume = 1;
    int mPriority = DefaultPriority;
    bool mLoop = false;
    bool mPlayOnAwake = true;
    bool mMusic = false;
    float mFadeIn = 0;
    AudioDevice::Voice mVoice = 0;
    struct OneShot {
        AudioDevice::Voice voice;
        float scale;
    };
    std::vector<OneShot> mOneShots;
    // The audio device of the engine it was made in.
    AudioDevice* mDevice;
};

} // namespace engine
