#pragma once
// The device scene's wiring object: its canvas controller and scene controller, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::DeviceScene {

class CanvasMangerComponent;
class SceneManagerComponent;

class ManagersComponent : public engine::Component {
public:
    const char* TypeName() const override { return "DeviceScene.ManagersComponent"; }

    engine::Ref<CanvasMangerComponent> CanvasManger;
    engine::Ref<SceneManagerComponent> SceneManager;
};

} // namespace Scenes::DeviceScene
