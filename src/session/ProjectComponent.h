#pragma once
// The application root: a behaviour on the scene object "Project", which survives every scene
// change. Every scene places a "Project" object (so any scene can be started on its own); the first
// one registers itself and the later ones destroy themselves as they are created.
//
// Its state is process-wide: the settings record (created on first use, never read here), the
// progress record of the chosen level set, the kind of game asked for, and `items`, the values one
// scene hands to the next (the game scene leaves the outcome code there for the game-over scene).
// The music source is the instance's own: a looped tune, played while music is on (the menu tune
// outside the game, the level set's own tune in it).
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/Vocabulary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
} // namespace engine

namespace murkhold {
class DeviceState;
class SettingsState;
} // namespace murkhold

namespace Scenes {

class ProjectComponent : public engine::Behaviour {
public:
    static constexpr const char* ObjectName = "Project";
    static constexpr const char* MusicClip = "Music/menu";
    // The tune rises from silence over this time when it starts, so its first note does not click.
    static constexpr float MusicFadeIn = 0.04f;

    const char* TypeName() const override { return "ProjectComponent"; }

    // Makes the scene's "Project" object with its music source and this component.
    static engine::GameObject* CreateSceneObject();

    // Registers the first instance and keeps its object across scene changes; destroys the object of
    // any later one.
    void Awake() override;

    // The registered instance; when there is none, a new instance that belongs to no scene object
    // (and so has no music source) is registered and returned.
    static ProjectComponent* GetInstance();

    // The settings record ("Settings.dat", version 1 and the defaults until the menu loads it).
    murkhold::SettingsState& Settings();
    murkhold::GameTypes GameType() const;
    void GameType(murkhold::GameTypes type);
    // The progress record of the level set being played; null until one is chosen.
    std::shared_ptr<murkhold::DeviceState> Device() const;
    void Device(std::shared_ptr<murkhold::DeviceState> record);
    std::vector<std::any>& items();

    // Starts the music when the settings have it on and it is not playing; stops it otherwise.
    void ApplyMusicSetting();
    // Puts the tune of a resource name on the music source (from its start, when it is another tune
    // than the one there), then applies the music setting. A missing tune keeps the one there.
    void PlayMusic(std::string_view clipName);

    // The instance's music player (null on an instance without a scene object).
    engine::Ref<engine::AudioSource> MusicSource;

    // Forgets the run's state: records, game type, items, the registered instance (tests).
    static void ResetState();

private:
    static inline std::string mSettingsFileName = "Settings.dat";
};

} // namespace Scenes
