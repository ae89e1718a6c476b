/*
 * Looks up the shared objects of the game rules at the moment of use, giving null when one is
 * gone. Settings and Device both go through the application root, and PlaySound passes the
 * settings to the audio manager along with the clip.
 */
#include "rules/GameContext.h"

#include "actors/HeroComponent.h"
#include "audio/AudioManagerComponent.h"
#include "engine/core/GameObject.h"
#include "persistence/DeviceState.h"
#include "session/ProjectComponent.h"

namespace Scenes::GameScene {

murkhold::HeroComponent* GameContext::Hero() const {
    // A hero already marked destroyed counts as gone, even while its reference still resolves.
    murkhold::HeroComponent* hero = HeroRef.get();
    return hero && !hero->gameObject().destroyed() ? hero : nullptr;
}

murkhold::DeviceState* GameContext::Device() const {
    ProjectComponent* root = Root.get();
    return root ? root->Device().get() : nullptr;
}

murkhold::SettingsState* GameContext::Settings() const {
    ProjectComponent* root = Root.get();
    return root ? &root->Settings() : nullptr;
}

void GameContext::PlaySound(std::string_view clipName) const {
    AudioManagerComponent::PlayClip(Audio.get(), Settings(), clipName);
}

} // namespace Scenes::GameScene
