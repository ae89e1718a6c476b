#pragma once
// One sound player of the audio manager's pool, on an object with its own sound source. It plays
// one clip at a time and reports, once, on the first frame its source is found silent again.
#include <memory>

#include "audio/SoundFinishedEventArgs.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace Scenes::GameScene {

class AudioPlayerComponent : public engine::Behaviour {
public:
    using SoundFinishedEventHandler = engine::Event<AudioPlayerComponent*, const SoundFinishedEventArgs&>;

    const char* TypeName() const override { return "AudioPlayerComponent"; }

    SoundFinishedEventHandler SoundFinished;

    // Plays at the player's own priority (128).
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume);
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume, int priority);
    bool StartedPlaying() const { return mStartedPlaying; }
    int Priority() const { return mPriority; }
    engine::AudioSource* Source() const { return mSource.get(); }

    void Awake() override;
    void Update() override;

protected:
    virtual void OnSoundFinished(const SoundFinishedEventArgs& e);

private:
    bool mStartedPlaying = false;
    engine::Ref<engine::AudioSource> mSource;
    int mPriority = engine::AudioSource::DefaultPriority;
};

} // namespace Scenes::GameScene
