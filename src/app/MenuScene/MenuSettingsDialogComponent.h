#pragma once
// The menu's settings dialog: the control type, the device type and the opacity of the on-screen
// controls (previewed on a sample of them while the slider moves), and links to the game's help page,
// the maker's web site and the forum. Accept saves the settings; Close leaves them as they were.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Dropdown;
class Slider;
class Text;
} // namespace engine

namespace murkhold {
class SettingsState;
}

namespace Scenes::MenuScene {

class MenuSceneManagers;

class MenuSettingsDialogComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "MenuSettingsDialogComponent"; }

    // Entries in ControlTypes order (index 0 Classic, 1 Modern).
    engine::Ref<engine::Dropdown> CboControl;
    // Entries in DeviceTypes order (index 0 Joystick, 1 Touchpad).
    engine::Ref<engine::Dropdown> CboDevice;
    engine::Ref<engine::Slider> JoyPadSlider;
    engine::Ref<engine::CanvasGroup> JoyPadCanvasGroup;
    // Shows the slider's value as a percentage (optional).
    engine::Ref<engine::Text> LblTransparency;

    void Awake() override;

    // Puts the record's values into the controls (the menu does this before showing the dialog).
    void Prepare(const murkhold::SettingsState& settings);

    void JoyPadSlider_Changed(float value);
    void BtnAccept_Click();
    void BtnClose_Click();
    void BtnHelp_Click();
    void BtnWebsite_Click();
    void BtnForum_Click();

    void Show();
    void Hide();
    bool IsShown() const;

private:
    void HideWithBackground();

    engine::Ref<MenuSceneManagers> mManagers;
    engine::Ref<engine::CanvasGroup> mGroup;
};

} // namespace Scenes::MenuScene
