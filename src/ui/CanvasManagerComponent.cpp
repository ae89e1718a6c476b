/*
 * Ties the game scene's dialogs to the time scale. The click handlers that open a dialog show the
 * background and the dialog, then call Pause; those that close one hide both, then call Resume.
 * The level dialog is shown and hidden here without touching time. References to scene parts are
 * tested before use, so a canvas that lacks one still does the rest.
 */
#include "ui/CanvasManagerComponent.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "persistence/SettingsState.h"
#include "ui/CanvasBackgroundComponent.h"
#include "ui/ExitDialogComponent.h"
#include "ui/FlashComponent.h"
#include "ui/HUDComponent.h"
#include "ui/LevelDialogComponent.h"
#include "ui/SettingsDialogComponent.h"

using namespace engine;

namespace Scenes::GameScene {

// There is one saved value and no nesting, so calls must alternate with Resume: a second Pause
// would save 0, and Resume would then leave time stopped.
void CanvasManagerComponent::Pause() {
    if (GameSceneController* controller = mSceneManager.get())
        controller->CurrentTimeScale(Time::timeScale());
    else
        mSavedTimeScale = Time::timeScale();
    Time::timeScale(0);
}

void CanvasManagerComponent::Resume() {
    // Reads from the place Pause wrote to, so the controller must not be set or cleared between
    // the two.
    GameSceneController* controller = mSceneManager.get();
    Time::timeScale(controller ? controller->CurrentTimeScale() : mSavedTimeScale);
}

// A dialog that is not set counts as not shown.
bool CanvasManagerComponent::AnyDialogShown() const {
    return (SettingsDialog && SettingsDialog->IsShown()) || (ExitDialog && ExitDialog->IsShown()) ||
           (LevelDialog && LevelDialog->IsShown());
}

namespace {

void SetText(const Ref<Text>& label, std::string text) {
    if (Text* t = label.get()) t->text(std::move(text));
}

void Switch(const Ref<GameObject>& panel, bool on) {
    if (GameObject* p = panel.get()) p->SetActive(on);
}

} // namespace

void CanvasManagerComponent::ShowLevelDialog() {
    if (CanvasBackgroundComponent* background = CanvasBackground.get()) background->Show();
    if (LevelDialogComponent* dialog = LevelDialog.get()) dialog->Show();
}

void CanvasManagerComponent::HideLevelDialog() {
    if (LevelDialogComponent* dialog = LevelDialog.get()) dialog->Hide();
    if (CanvasBackgroundComponent* background = CanvasBackground.get()) background->Hide();
}

void CanvasManagerComponent::LevelDialogText(std::string title, std::string designer, std::string description,
                                             std::string size) {
    LevelDialogComponent* dialog = LevelDialog.get();
    // Without a level dialog the texts are dropped, not kept for later.
    if (!dialog) return;
    SetText(dialog->LblTitle, std::move(title));
    SetText(dialog->LblDesigner, std::move(designer));
    SetText(dialog->LblDescription, std::move(description));
    SetText(dialog->LblSize, std::move(size));
}

void CanvasManagerComponent::VideoPreparationPanel(bool shown) {
    if (LevelDialogComponent* dialog = LevelDialog.get()) Switch(dialog->PnlAdInitialisation, shown);
}

void CanvasManagerComponent::AwardsPanel(bool shown) {
    if (LevelDialogComponent* dialog = LevelDialog.get()) Switch(dialog->PnlAwards, shown);
}

void CanvasManagerComponent::Flash(float seconds) {
    if (FlashComponent* flash = PnlFlash.get()) flash->Show(seconds);
}

void CanvasManagerComponent::LevelNumber(std::int32_t level) {
    if (HUDComponent* hud = HUD.get())
        if (Text* label = hud->LblLevel.get()) label->text(std::to_string(level));
}

// Null when there is no HUD or the HUD has no controls.
ControlsComponent* CanvasManagerComponent::OnScreenControls() {
    HUDComponent* hud = HUD.get();
    return hud ? hud->Controls.get() : nullptr;
}

void CanvasManagerComponent::Settings_Click() {
    SettingsDialogComponent* dialog = SettingsDialog.get();
    GameSceneController* controller = mSceneManager.get();
    // The controls are filled before the dialog appears, so it opens with the stored values.
    // Without a controller or a record it opens as it was left.
    if (const murkhold::SettingsState* settings = controller ? controller->SettingsRecord() : nullptr;
        settings && dialog) {
        if (Slider* slider = dialog->JoyPadSlider.get()) slider->value(settings->Transparency());
        if (Toggle* music = dialog->MusicToggle.get()) music->isOn(settings->MusicOnOff() == 1);
        if (Toggle* sound = dialog->SoundToggle.get()) sound->isOn(settings->SoundOnOff() == 1);
    }
    if (CanvasBackground) CanvasBackground->Show();
    if (dialog) dialog->Show();
    Pause();
}

void CanvasManagerComponent::SettingsAccept_Click() {
    SettingsDialogComponent* dialog = SettingsDialog.get();
    GameSceneController* controller = mSceneManager.get();
    if (murkhold::SettingsState* settings = controller ? controller->SettingsRecord() : nullptr;
        settings && dialog) {
        // Through the properties: a transparency outside 0.1 to 1.0 is ignored.
        if (Slider* slider = dialog->JoyPadSlider.get()) settings->Transparency(slider->value());
        if (Toggle* sound = dialog->SoundToggle.get()) settings->SoundOnOff(sound->isOn() ? 1 : 0);
        if (Toggle* music = dialog->MusicToggle.get()) settings->MusicOnOff(music->isOn() ? 1 : 0);
        // Reads the stored value back instead of the slider's: if the slider gave 0.05 and 0.6 was
        // stored, the controls stay at 0.6.
        if (CanvasGroup* controls = Controls.get()) controls->alpha(settings->Transparency());
        if (AudioSource* musicSource = controller->MusicSource()) {
            // Uses the flag stored just above. A tune that is already playing is not restarted.
            if (settings->MusicOnOff() != 1)
                musicSource->Stop();
            else if (!musicSource->isPlaying())
                musicSource->Play();
        }
        // One save, after all three values are in the record.
        settings->Save();
    }
    // Closing and resuming happen even when there was no record to write, so the game cannot stay
    // paused.
    if (CanvasBackground) CanvasBackground->Hide();
    if (dialog) dialog->Hide();
    Resume();
}

// Changes left in the dialog's controls are overwritten from the record the next time
// Settings_Click fills them.
void CanvasManagerComponent::SettingsClose_Click() {
    if (CanvasBackground) CanvasBackground->Hide();
    if (SettingsDialog) SettingsDialog->Hide();
    Resume();
}

void CanvasManagerComponent::BtnExit_Click() {
    if (CanvasBackground) CanvasBackground->Show();
    if (ExitDialog) ExitDialog->Show();
    Pause();
}

} // namespace Scenes::GameScene

namespace Scenes::GameScene {

// The exit dialog is tried first, then the settings. With only the level dialog up no branch
// applies and the press does nothing. The last test also keeps BtnExit_Click from calling Pause a
// second time while a dialog has already stopped the game.
void CanvasManagerComponent::Back_Pressed() {
    if (ExitDialog && ExitDialog->IsShown())
        ExitDialog->BtnClose_Click();
    else if (SettingsDialog && SettingsDialog->IsShown())
        SettingsClose_Click();
    else if (!AnyDialogShown())
        BtnExit_Click();
}

} // namespace Scenes::GameScene
