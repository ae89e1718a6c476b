/*
 * Keeps references to the menu's HUD, dimming background and two dialogs, filled in by the layout
 * before the scene controller is switched on, so that code holding the managers object can reach
 * them.
 */
#pragma once
// The main menu's interface parts, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::MenuScene {

class MenuCanvasBackgroundComponent;
class MenuHUDComponent;
class MenuSettingsDialogComponent;
class MapMakerDialogComponent;

class MenuSceneCanvas : public engine::Component {
public:
    const char* TypeName() const override { return "MenuSceneCanvas"; }

    engine::Ref<MenuCanvasBackgroundComponent> CanvasBackground;
    engine::Ref<MenuHUDComponent> HUD;
    engine::Ref<MenuSettingsDialogComponent> SettingsDialog;
    engine::Ref<MapMakerDialogComponent> MapMakerDialog;
};

} // namespace Scenes::MenuScene
