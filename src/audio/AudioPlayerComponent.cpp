/*
 * Hands a clip to the sound source fetched in Awake, then polls that source in Update, with
 * mStartedPlaying marking a clip whose end is still to be reported.
 */
#include "audio/AudioPlayerComponent.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace Scenes::GameScene {

void AudioPlayerComponent::Awake() {
    mPriority = 128;
    mStartedPlaying = false;
    mSource = GetComponent<engine::AudioSource>();
}

void AudioPlayerComponent::Update() {
    engine::AudioSource* source = mSource.get();
    if (mStartedPlaying && (!source || !source->isPlaying())) {
        // Cleared before the event, so a handler that starts another clip on this player keeps the
        // flag that clip sets.
        mStartedPlaying = false;
        OnSoundFinished(SoundFinishedEventArgs());
    }
}

void AudioPlayerComponent::OnSoundFinished(const SoundFinishedEventArgs& e) {
    if (!SoundFinished.Empty()) SoundFinished.Invoke(this, e);
}

void AudioPlayerComponent::PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume) {
    PlaySound(std::move(clip), volume, mPriority);
}

void AudioPlayerComponent::PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume, int priority) {
    engine::AudioSource* source = mSource.get();
    if (source) {
        source->clip(std::move(clip));
        source->volume(volume);
        source->priority(priority);
        source->Play();
    }
    // Set even without a source: the next Update then reports the end, so listeners still hear of
    // it.
    mStartedPlaying = true;
}

} // namespace Scenes::GameScene
