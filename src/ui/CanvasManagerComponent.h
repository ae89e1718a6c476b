#pragma once
// The game scene's interface canvas: opens and closes the settings and exit dialogs over the
// dimming background, pausing the game (time scale 0) while they are open and putting back the
// scale it saved in the controller's mCurrentTimeScale; applies and saves the settings.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "rules/GameSceneController.h"
#include "rules/GameScreen.h"

namespace Scenes::GameScene {

class CanvasBackgroundComponent;
class ExitDialogComponent;
class FlashComponent;
class HUDComponent;
class LevelDialogComponent;
class SettingsDialogComponent;

class CanvasManagerComponent : public engine::Behaviour, public GameScreen {
public:
    const char* TypeName() const override { return "CanvasManagerComponent"; }

    // Scene data.
    engine::Ref<engine::CanvasGroup> Controls; // the on-screen controls
    engine::Ref<CanvasBackgroundComponent> CanvasBackground;
    engine::Ref<SettingsDialogComponent> SettingsDialog;
    engine::Ref<LevelDialogComponent> LevelDialog;
    engine::Ref<ExitDialogComponent> ExitDialog;
    engine::Ref<HUDComponent> HUD;
    engine::Ref<FlashComponent> PnlFlash;

    // Fills the settings dialog from the settings, shows it and pauses.
    void Settings_Click();
    // Applies the dialog (transparency through its range check, sound, music), saves the settings,
    // closes and resumes.
    void SettingsAccept_Click();
    // Closes and resumes; nothing is applied or saved.
    void SettingsClose_Click();
    // Shows the exit dialog and pauses.
    void BtnExit_Click();
    // Escape, the pad's Start or B: closes the exit or settings dialog on top (as its Stay or
    // Cancel would); during play asks whether to leave. The level dialog stays until Play.
    void Back_Pressed();

    // The pause the dialogs share: saves the running scale in the controller and stops time; Resume
    // puts the saved scale back.
    void Pause();
    void Resume();
    // What the rules show (GameScreen).
    bool AnyDialogShown() const override;
    void ShowLevelDialog() override;
    void HideLevelDialog() override;
    void LevelDialogText(std::string title, std::string designer, std::string description,
                         std::string size) override;
    void VideoPreparationPanel(bool shown) override;
    void AwardsPanel(bool shown) override;
    void Flash(float seconds) override;
    void LevelNumber(std::int32_t level) override;
    ControlsComponent* OnScreenControls() override;

    void SceneManager(GameSceneController* controller) { mSceneManager.set(controller); }
    GameSceneController* SceneManager() { return mSceneManager.get(); }

private:
    GameSceneControllerLink mSceneManager;
    float mSavedTimeScale = 1; // used only while the scene has no controller
};

} // namespace Scenes::GameScene
