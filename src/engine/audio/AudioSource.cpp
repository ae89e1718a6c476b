/*
 * Plays a component's sounds through the audio device, holding one voice for its own clip and a
 * list of voices for one-shots. Enabling the source may start the clip, and disabling or
 * destroying it stops everything. Only handles are kept, so a sound that ended or lost its channel
 * needs no notice here: the device ignores its old handle.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

// Bound once, so later calls reach the same device whichever engine is current by then. An engine
// must be current when a source is made.
AudioSource::AudioSource() : mDevice(&Engine::Current().audio()) {}

AudioSource::~AudioSource() {
    // With no handles left, destruction does not touch the device.
    if (mVoice || !mOneShots.empty()) Stop();
}

void AudioSource::volume(float v) {
    mVolume = std::clamp(v, 0.0f, 1.0f);
    auto& device = *mDevice;
    device.SetVolume(mVoice, mVolume);
    // Each one-shot keeps its own scale: at volume 0.5 a scale of 1.5 plays at 0.75. The device
    // clamps the product to 1.
    for (const auto& s : mOneShots)
        device.SetVolume(s.voice, mVolume * s.scale);
}

void AudioSource::priority(int p) { mPriority = std::clamp(p, 0, 256); }

void AudioSource::Play() {
    auto& device = *mDevice;
    // Stopping first gives the old channel back, so a restart is not dropped merely because this
    // source held the last one.
    device.Stop(mVoice);
    mVoice = 0;
    if (!mClip) return;
    mVoice = mMusic ? device.PlayMusic(mClip, mVolume, mLoop, mFadeIn)
                    : device.Play(mClip, mVolume, mPriority, mLoop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    auto& device = *mDevice;
    // Ended one-shots are pruned here, or the list would grow until the next Stop.
    std::erase_if(mOneShots, [&](const OneShot& s) { return !device.IsPlaying(s.voice); });
    float scale = std::max(0.0f, volumeScale);
    // A dropped sound returns 0 and leaves no entry.
    if (auto voice = device.Play(std::move(clip), mVolume * scale, mPriority, false))
        mOneShots.push_back({voice, scale});
}

void AudioSource::Stop() {
    auto& device = *mDevice;
    device.Stop(mVoice);
    mVoice = 0;
    for (const auto& s : mOneShots)
        device.Stop(s.voice);
    mOneShots.clear();
}

bool AudioSource::isPlaying() const {
    auto& device = *mDevice;
    if (device.IsPlaying(mVoice)) return true;
    return std::any_of(mOneShots.begin(), mOneShots.end(),
                       [&](const OneShot& s) { return device.IsPlaying(s.voice); });
}

void AudioSource::OnEnable() {
    if (mPlayOnAwake && mClip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::RegisterComponent() {
    ComponentRegistry::Register("AudioSource",
                                [](GameObject& obj, const pugi::xml_node& fields) -> Component* {
                                    // Fields first, so that playOnAwake plays the right clip when the
                                    // component is attached.
                                    auto source = std::make_shared<AudioSource>();
                                    if (auto a = fields.attribute("clip"); a && *a.value())
                                        source->clip(AudioClip::Load(a.value()));
                                    // Missing attributes take the defaults given here, and the
                                    // setters clamp the rest, so a volume of 2 becomes 1.
                                    source->volume(fields.attribute("volume").as_float(1.0f));
                                    source->priority(fields.attribute("priority").as_int(DefaultPriority));
                                    source->loop(fields.attribute("loop").as_bool(false));
                                    source->playOnAwake(fields.attribute("playOnAwake").as_bool(true));
                                    source->music(fields.attribute("music").as_bool(false));
                                    return obj.AddComponentShared(source);
                                });
}

} // namespace engine
