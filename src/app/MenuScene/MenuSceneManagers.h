#pragma once
// The main menu's wiring object: the canvas controller and the scene controller, set with the scene
// and handed to the menu's behaviours when the layout makes them.
#include "app/NoticeComponent.h"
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
    // The message at the foot of the screen while one shows (a link that could not be opened).
    engine::Ref<NoticeComponent> Notice;
};

} // namespace Scenes::MenuScene
