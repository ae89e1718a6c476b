#pragma once
// The main menu's wiring object: the canvas controller and the scene controller, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::MenuScene {

class CanvasManagerComponent;
class SceneManagerComponent;

class ManagersComponent : public engine::Component {
public:
    const char* TypeName() const override { return "MenuScene.ManagersComponent"; }

    engine::Ref<CanvasManagerComponent> CanvasManager;
    engine::Ref<SceneManagerComponent> SceneManager;
};

} // namespace Scenes::MenuScene
