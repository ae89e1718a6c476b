#pragma once
// The main menu's wiring object: the canvas controller and the scene controller, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::MenuScene {

class MenuSceneCanvas;
class MenuSceneController;

class MenuSceneManagers : public engine::Component {
public:
    const char* TypeName() const override { return "MenuSceneManagers"; }

    engine::Ref<MenuSceneCanvas> Canvas;
    engine::Ref<MenuSceneController> Controller;
};

} // namespace Scenes::MenuScene
