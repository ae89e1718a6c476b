#pragma once
// The main menu's interface parts, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::MenuScene {

class CanvasBackgroundComponent;
class HUDComponent;
class SettingsDialogComponent;
class MapMakerDialogComponent;

class CanvasManagerComponent : public engine::Component {
public:
    const char* TypeName() const override { return "MenuScene.CanvasManagerComponent"; }

    engine::Ref<CanvasBackgroundComponent> CanvasBackground;
    engine::Ref<HUDComponent> HUD;
    engine::Ref<SettingsDialogComponent> SettingsDialog;
    engine::Ref<MapMakerDialogComponent> MapMakerDialog;
};

} // namespace Scenes::MenuScene
