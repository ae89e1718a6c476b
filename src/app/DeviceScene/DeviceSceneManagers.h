#pragma once
// The device scene's wiring object: its canvas controller and scene controller, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::DeviceScene {

class DeviceSceneCanvas;
class DeviceSceneController;

class DeviceSceneManagers : public engine::Component {
public:
    const char* TypeName() const override { return "DeviceSceneManagers"; }

    engine::Ref<DeviceSceneCanvas> Canvas;
    engine::Ref<DeviceSceneController> Controller;
};

} // namespace Scenes::DeviceScene
