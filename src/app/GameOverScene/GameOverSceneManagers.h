#pragma once
// The game-over scene's wiring object: its canvas controller and scene controller, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::GameOverScene {

class CanvasManagerComponent;
class SceneManagerComponent;

class ManagersComponent : public engine::Component {
public:
    const char* TypeName() const override { return "GameOverScene.ManagersComponent"; }

    engine::Ref<CanvasManagerComponent> CanvasManager;
    engine::Ref<SceneManagerComponent> SceneManager;
};

} // namespace Scenes::GameOverScene
