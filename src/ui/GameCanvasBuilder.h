#pragma once
// Lays out the game scene's interface canvas (reference 1920 x 1080, so it fits landscape phones
// and desktop windows alike):
//
//   "Canvas"                  CanvasManagerComponent
//     "HUD"                   HUDComponent
//       "PnlStatus"           the counters: "LblLevel", "LblScore", "LblHealth", "LblKeys"
//       "BtnBluePotion", "BtnOrangePotion"   potion buttons with "LblBluePotion", "LblOrangePotion"
//       "BtnSettings", "BtnExit"             top right
//     "Controls"              canvas group, ControlsComponent, DesktopControlsComponent,
//                             TouchControlsComponent
//       "FixedJoystick"       bottom left: "Background", eight "Anchor <Direction>", "Handle"
//                             (a canvas group of its own: shown to fingers only)
//       "BtnFire"             bottom right (the same)
//     "CanvasBackground"      the dimming layer
//     "LevelDialog"           "LblTitle", "LblDesigner", "LblSize", "LblDescription", "BtnPlayVideo",
//                             "BtnPlay", "PnlAwards" (with "BtnLevelAward"), "PnlAdInitialisation"
//     "SettingsDialog"        "JoyPadSlider", "JoyPadPreview", "SoundToggle", "MusicToggle",
//                             "BtnSettingsClose", "BtnSettingsAccept"
//     "ExitDialog"            "BtnExitClose", "BtnExitAccept"
//     "PnlFlash"              FlashComponent
//
// Every dialog and overlay starts hidden, the awards and video panels switched off. The HUD's exit
// and settings buttons open their dialogs through the canvas controller, which pauses the game.
// The canvas carries a FocusNavigator for the dialogs, switched on while one is shown.
#include "camera/CameraManagerComponent.h"
#include "engine/ui/Canvas.h"
#include "input/ControlsComponent.h"
#include "input/DesktopControlsComponent.h"
#include "input/TouchControlsComponent.h"

namespace engine {
class FocusNavigator;
}
#include "ui/CanvasBackgroundComponent.h"
#include "ui/CanvasManagerComponent.h"
#include "ui/ExitDialogComponent.h"
#include "ui/FlashComponent.h"
#include "ui/HUDComponent.h"
#include "ui/LevelDialogComponent.h"
#include "ui/SettingsDialogComponent.h"

namespace Scenes::GameScene {

class GameCanvasBuilder {
public:
    struct Result {
        engine::Canvas* canvas = nullptr;
        CanvasManagerComponent* canvasManager = nullptr;
        HUDComponent* hud = nullptr;
        ControlsComponent* controls = nullptr;
        DesktopControlsComponent* desktopControls = nullptr;
        TouchControlsComponent* touchControls = nullptr;
        engine::FocusNavigator* navigator = nullptr;
        FixedJoystick* joystick = nullptr;
        GameButtonComponent* fireButton = nullptr;
        CanvasBackgroundComponent* background = nullptr;
        LevelDialogComponent* levelDialog = nullptr;
        SettingsDialogComponent* settingsDialog = nullptr;
        ExitDialogComponent* exitDialog = nullptr;
        FlashComponent* flash = nullptr;
    };

    // Scene data of the joystick.
    static constexpr float JoystickSize = 384; // the base, canvas units
    static constexpr float KnobSize = 160;
    static constexpr float KnobTravel = 0.55f; // handleRange: the knob stays inside the ring
    static constexpr float FireButtonSize = 240;

    static Result Build();
};

} // namespace Scenes::GameScene
