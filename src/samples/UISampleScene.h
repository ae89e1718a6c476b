#pragma once
// "UISample": one of each interface element in the game's skin, for looking at the toolkit and
// trying it by hand: a panel with labels, buttons (one disabled), toggles, a slider, a drop-down,
// text and number fields, a fading image and a dialog behind a dimming overlay.
namespace engine {

class UISampleScene {
public:
    static constexpr const char* Name = "UISample";
    // Registers the scene with the scene manager.
    static void Register();
    // Lays out the scene in the current scene.
    static void Build();
};

} // namespace engine
