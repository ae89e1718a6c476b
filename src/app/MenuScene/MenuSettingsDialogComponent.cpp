/*
 * Moves the settings between the record and the dialog's controls. Prepare copies the record into
 * them, slider changes only repaint the preview and the percentage, and nothing reaches the record
 * until BtnAccept_Click writes and saves it. Both Accept and Close end in HideWithBackground. The
 * controls, the group and the managers object are looked up through Refs at each use, and an empty
 * one skips its step.
 */
#include "app/MenuScene/MenuSettingsDialogComponent.h"

#include <cmath>
#include <string>

#include "app/GameConfiguration.h"
#include "app/MenuScene/MenuCanvasBackgroundComponent.h"
#include "app/MenuScene/MenuSceneCanvas.h"
#include "app/MenuScene/MenuSceneController.h"
#include "app/MenuScene/MenuSceneManagers.h"
#include "app/WebLinks.h"
#include "engine/core/GameObject.h"
#include "engine/run/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "persistence/SettingsState.h"

namespace Scenes::MenuScene {
void MenuSettingsDialogComponent::Awake() { mGroup = GetComponent<engine::CanvasGroup>(); }

void MenuSettingsDialogComponent::Managers(MenuSceneManagers* managers) { mManagers = managers; }

void MenuSettingsDialogComponent::Open(const std::string& url) {
    engine::Ref<NoticeComponent> none;
    MenuSceneManagers* managers = mManagers.get();
    WebLinks::Open(url, managers ? managers->Notice : none);
}

void MenuSettingsDialogComponent::Prepare(const murkhold::SettingsState& settings) {
    if (auto* slider = JoyPadSlider.get()) slider->value(settings.Transparency());
    // The lists count from 0 and the stored types from 1: type 2 selects entry 1, and Accept adds
    // the 1 back.
    if (auto* control = CboControl.get()) control->value(murkhold::ToInt(settings.ControlType()) - 1);
    if (auto* device = CboDevice.get()) device->value(murkhold::ToInt(settings.DeviceType()) - 1);
    // Brings the sample and the percentage in line even when setting the slider raised no change.
    if (auto* slider = JoyPadSlider.get()) JoyPadSlider_Changed(slider->value());
}

void MenuSettingsDialogComponent::JoyPadSlider_Changed(float value) {
    if (auto* sample = JoyPadCanvasGroup.get()) sample->alpha(value);
    // Rounds to the nearest whole percent: 0.557 becomes 55.7 and shows as 56%.
    if (auto* label = LblTransparency.get())
        label->text(std::to_string(static_cast<int>(std::lround(value * 100))) + "%");
}

void MenuSettingsDialogComponent::BtnAccept_Click() {
    MenuSceneManagers* managers = mManagers.get();
    MenuSceneController* scene = managers ? managers->Controller.get() : nullptr;
    // Without a scene controller nothing is written, and the dialog still closes below.
    if (scene) {
        murkhold::SettingsState& settings = scene->Settings();
        if (auto* slider = JoyPadSlider.get()) {
            float value = slider->value();
            // A value outside the limits, or not a number, fails this test, and the record keeps
            // the opacity it had.
            if (value >= murkhold::SettingsState::kMinTransparency &&
                value <= murkhold::SettingsState::kMaxTransparency)
                settings.mTransparency = value;
        }
        if (auto* control = CboControl.get())
            settings.mControlType = static_cast<murkhold::ControlTypes>(control->value() + 1);
        if (auto* device = CboDevice.get())
            settings.mDeviceType = static_cast<murkhold::DeviceTypes>(device->value() + 1);
        // A record still in the first layout (a first run) has no room for the control and device
        // types: the choice just made would be lost on the next start.
        if (settings.Version() < 3) settings.SetVersion(3);
        settings.Save();
    }
    HideWithBackground();
}

void MenuSettingsDialogComponent::BtnClose_Click() { HideWithBackground(); }

void MenuSettingsDialogComponent::BtnHelp_Click() { Open(murkhold::GameConfiguration::Get().GamePageUrl()); }

void MenuSettingsDialogComponent::BtnWebsite_Click() {
    Open(murkhold::GameConfiguration::Get().WebsiteUrl());
}

void MenuSettingsDialogComponent::BtnForum_Click() { Open(murkhold::GameConfiguration::Get().ForumUrl()); }

void MenuSettingsDialogComponent::HideWithBackground() {
    // The background is reached through links that may be empty; the dialog itself is told to hide
    // in either case.
    if (auto* managers = mManagers.get())
        if (auto* canvas = managers->Canvas.get())
            if (auto* background = canvas->CanvasBackground.get()) background->Hide();
    Hide();
}

void MenuSettingsDialogComponent::Show() {
    if (auto* g = mGroup.get()) g->Show();
}

void MenuSettingsDialogComponent::Hide() {
    // An open list would stay on the screen over the hidden dialog.
    if (auto* control = CboControl.get()) control->Hide();
    if (auto* device = CboDevice.get()) device->Hide();
    if (auto* g = mGroup.get()) g->Hide();
}

// False as well while no group has been found, so Escape then passes over this dialog.
bool MenuSettingsDialogComponent::IsShown() const {
    auto* g = mGroup.get();
    return g && g->IsShown();
}

} // namespace Scenes::MenuScene
