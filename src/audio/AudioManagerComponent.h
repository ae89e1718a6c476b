#pragma once
// The game scene's sound effects: a fixed pool of players made when the manager is created. A
// request takes the player on top of the free stack (so the one made last, and later the one that
// finished last, goes first); when every player is busy the request is dropped - nothing is queued
// or cut off. Players come back to the stack when their clip has ended.
//
// The pool does not look at the settings; the rules ask only when sound is on (PlayClip does both).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/AudioPlayerComponent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace murkhold {
class SettingsState;
}

namespace Scenes::GameScene {

class AudioManagerComponent : public engine::Behaviour {
public:
    // The pool size is scene data; it must be known when the component is created.
    explicit AudioManagerComponent(int numberOfAudioPlayers = 0)
        : NumberOfAudioPlayers(numberOfAudioPlayers) {}

    const char* TypeName() const override { return "AudioManagerComponent"; }

    int NumberOfAudioPlayers = 0;

    void Awake() override;
    // One pooled player, "Audio Object {n}", as a child of the manager.
    engine::GameObject* DefineObject(int number);
    void PlaySound(std::shared_ptr<engine::AudioClip> clip, float volume);
    void Player_SoundFinished(AudioPlayerComponent* sender, const SoundFinishedEventArgs& e);

    // The free players, bottom to top.
    const std::vector<engine::Ref<engine::GameObject>>& FreePlayers() const { return mList; }

    // The game's way to play an effect: "SoundFX/" + clipName at volume 1, only when there is a
    // manager and the settings have sound on (SoundOnOff 1).
    static void PlayClip(AudioManagerComponent* manager, const murkhold::SettingsState* settings,
                         std::string_view clipName);

    // Loads "SoundFX/" + each name and has the sound device decode it, so that playing any of them
    // later reads, decodes and allocates nothing (a level's clips, when the level starts). The clips
    // are kept while the manager lives; a name without a file is logged once, here.
    void Preload(const std::vector<std::string>& clipNames);
    const std::vector<std::shared_ptr<engine::AudioClip>>& Preloaded() const { return mPreloaded; }

private:
    std::vector<engine::Ref<engine::GameObject>> mList;
    std::vector<std::shared_ptr<engine::AudioClip>> mPreloaded;
    std::string mClipPath; // "SoundFX/" + the clip's name, written into the room it has
};

} // namespace Scenes::GameScene
