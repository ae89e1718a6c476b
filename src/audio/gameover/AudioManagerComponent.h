#pragma once
// The game-over scene's audio manager: the same place in the scene as the game's, but it plays
// nothing.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace Scenes::GameOverScene {

class AudioManagerComponent : public engine::Behaviour {
public:
    explicit AudioManagerComponent(int numberOfAudioPlayers = 0)
        : NumberOfAudioPlayers(numberOfAudioPlayers) {}

    const char* TypeName() const override { return "AudioManagerComponent"; }

    int NumberOfAudioPlayers = 0; // kept for the scene data; unused

    void PlaySound(engine::AudioSource* /*source*/, std::shared_ptr<engine::AudioClip> /*clip*/,
                   float /*volume*/) {}
};

} // namespace Scenes::GameOverScene
