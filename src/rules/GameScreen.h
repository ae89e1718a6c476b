#pragma once
// What the game rules show on the in-game interface: the level dialog with its panels, the flash,
// the level number; and where the on-screen controls are. The game canvas implements it and is
// handed to the game scene controller when the scene is laid out; the rules never see the
// interface's classes.
#include <cstdint>
#include <string>

namespace Scenes::GameScene {

class ControlsComponent;

class GameScreen {
public:
    virtual ~GameScreen() = default;

    // The level, settings or exit dialog is shown (the game's frame work waits meanwhile).
    virtual bool AnyDialogShown() const = 0;
    // The level dialog over the dimming background, and away again.
    virtual void ShowLevelDialog() = 0;
    virtual void HideLevelDialog() = 0;
    virtual void LevelDialogText(std::string title, std::string designer, std::string description,
                                 std::string size) = 0;
    // The level dialog's panels of the rewarded video: "preparing" and the award.
    virtual void VideoPreparationPanel(bool shown) = 0;
    virtual void AwardsPanel(bool shown) = 0;
    // The white flash of a blast, for `seconds`.
    virtual void Flash(float seconds) = 0;
    // The HUD's level number.
    virtual void LevelNumber(std::int32_t level) = 0;
    // The on-screen controls; null when the scene has none.
    virtual ControlsComponent* OnScreenControls() = 0;
};

} // namespace Scenes::GameScene
