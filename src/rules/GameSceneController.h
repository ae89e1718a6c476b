#pragma once
// What the in-game interface (HUD, canvas controller, dialogs) needs from the game scene
// controller. SceneManagerComponent implements it; the scene's layout hands it to the interface.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}
namespace murkhold {
class HeroStats;
class ProgressState;
class SettingsState;
} // namespace murkhold

namespace Scenes::GameScene {

class HUDComponent;

class GameSceneController {
public:
    virtual ~GameSceneController() = default;

    // The application root's progress record of the map type being played (the HUD writes every
    // counter into it), its settings record and its music source; null when there is none.
    virtual murkhold::ProgressState* ProgressRecord() = 0;
    virtual murkhold::SettingsState* SettingsRecord() = 0;
    virtual engine::AudioSource* MusicSource() = 0;
    // The hero's counters, which the HUD draws.
    virtual murkhold::HeroStats& Stats() = 0;

    // mCurrentTimeScale: the time scale saved by the last pause, put back when the pause ends.
    virtual float CurrentTimeScale() const = 0;
    virtual void CurrentTimeScale(float scale) = 0;

    // The level dialog's Play and Watch-video buttons.
    virtual void ContinueToLevel() = 0;
    virtual void WatchVideo() = 0;
    // A potion goes off: every Death monster under the controller dies, the others near the hero
    // lose health (the potion rules; HUDComponent::BlastRadius and its helpers do the geometry).
    // The HUD has shown the flash already and uses the potion up afterwards.
    virtual void Potion_Blast(HUDComponent& hud) = 0;
};

// Remembers the scene's controller, handed in when the scene is laid out; null once it is gone.
class GameSceneControllerLink {
public:
    GameSceneController* get();
    // The controller must be a component of the scene.
    void set(GameSceneController* controller);

private:
    engine::Ref<engine::Component> mComponent;
    GameSceneController* mController = nullptr;
};

} // namespace Scenes::GameScene
