/*
 * Plays sound effects through a fixed pool of child objects, each with its own source and player.
 * mList holds the idle ones: PlaySound takes one from the end, and the player's SoundFinished
 * event puts it back. The pool doesn't grow, so a sound asked for while all players are busy is
 * dropped. PlayClip checks the settings before it plays anything.
 */
#include "audio/AudioManagerComponent.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "persistence/SettingsState.h"

using namespace engine;

namespace Scenes::GameScene {

void AudioManagerComponent::Awake() {
    mList.clear();
    // A negative count turned into size_t would be enormous, so 0 is reserved instead; the loop
    // then makes no players.
    mList.reserve(NumberOfAudioPlayers > 0 ? static_cast<size_t>(NumberOfAudioPlayers) : 0);
    for (int i = 0; i < NumberOfAudioPlayers; ++i)
        mList.emplace_back(DefineObject(i));
}

GameObject* AudioManagerComponent::DefineObject(int number) {
    GameObject* obj = GameObject::Create("Audio Object " + std::to_string(number));
    obj->transform().position({0, 0, 0});
    obj->SetParent(&gameObject(), true);
    auto* source = obj->AddComponent<AudioSource>();
    source->playOnAwake(false);
    source->loop(false);
    auto* player = obj->AddComponent<AudioPlayerComponent>();
    player->SoundFinished.Subscribe([this](AudioPlayerComponent* sender, const SoundFinishedEventArgs& e) {
        Player_SoundFinished(sender, e);
    });
    return obj;
}

void AudioManagerComponent::PlaySound(std::shared_ptr<AudioClip> clip, float volume) {
    // Players destroyed with their object (end of the scene) are skipped.
    while (!mList.empty()) {
        GameObject* obj = mList.back().get();
        // Removed before the checks, so a dead entry is gone for good and a player in use can't be
        // handed out twice.
        mList.pop_back();
        if (!obj || obj->destroyed()) continue;
        if (auto* player = obj->GetComponent<AudioPlayerComponent>()) {
            player->PlaySound(std::move(clip), volume);
            return;
        }
    }
}

void AudioManagerComponent::Player_SoundFinished(AudioPlayerComponent* sender,
                                                 const SoundFinishedEventArgs&) {
    if (sender) mList.emplace_back(&sender->gameObject());
}

void AudioManagerComponent::Preload(const std::vector<std::string>& clipNames) {
    AudioDevice& device = Engine::Current().audio();
    for (const std::string& name : clipNames) {
        mClipPath.assign("SoundFX/");
        mClipPath.append(name);
        std::shared_ptr<AudioClip> clip = AudioClip::Load(mClipPath);
        if (!clip) continue;
        device.Prepare(*clip);
        // Compared by pointer, so a clip that Load returns again is held once. The list shares
        // ownership, which keeps the clips loaded.
        if (std::find(mPreloaded.begin(), mPreloaded.end(), clip) == mPreloaded.end())
            mPreloaded.push_back(std::move(clip));
    }
}

void AudioManagerComponent::PlayClip(AudioManagerComponent* manager, const murkhold::SettingsState* settings,
                                     std::string_view clipName) {
    // Null is accepted for both pointers and means silence, as does any setting other than 1.
    if (!manager || !settings || settings->SoundOnOff() != 1) return;
    std::string& path = manager->mClipPath;
    // The name "Step" becomes "SoundFX/Step". The path is built in the manager's own string, so
    // its memory can be reused from one sound to the next.
    path.assign("SoundFX/");
    path.append(clipName);
    manager->PlaySound(AudioClip::Load(path), 1.0f);
}

} // namespace Scenes::GameScene
