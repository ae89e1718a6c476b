#pragma once
// "HudSample": the game scene's interface over a stand-in field, for looking at it and for
// screenshots. A stone floor with a few walls and items lies under the camera follower; the HUD
// shows sample counters; the level dialog is open as a level starts. A stand-in controller plays
// the game scene controller's part for the interface: Play closes the dialog, the video button
// "plays" a video for a second and grants the award, the potions flash, Escape asks to leave, and
// the settings are kept in "HudSampleSettings.dat" (the player's own settings are left alone).
namespace Scenes::GameScene {

class HudSampleScene {
public:
    static constexpr const char* Name = "HudSample";
    static void Register();
    static void Build();
};

} // namespace Scenes::GameScene
