#pragma once
// The wiring object of the game scene: references to the scene's managers, set up when the scene
// is laid out, which hands the controller what it needs from them (SceneManagerComponent::Wire).
// Actors reach the controller through the ActorEvents handed to them when they are made.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Scenes::GameScene {

class CanvasManagerComponent;
class SceneManagerComponent;
class AudioManagerComponent;
class CameraManagerComponent;

class ManagersComponent : public engine::Behaviour {
public:
    // The interface canvas: controls, dialogs, HUD, flash panel.
    engine::Ref<CanvasManagerComponent> CanvasManager;
    // The game scene controller.
    engine::Ref<SceneManagerComponent> SceneManager;
    // The pool of sound players.
    engine::Ref<AudioManagerComponent> AudioManager;
    // The camera follower.
    engine::Ref<CameraManagerComponent> CameraManager;

    const char* TypeName() const override { return "ManagersComponent"; }
};

} // namespace Scenes::GameScene
