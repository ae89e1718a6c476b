#pragma once
// Keyboard and game-pad play through the on-screen controls: arrow keys or WASD (two keys make a
// diagonal, opposite keys cancel), then the d-pad, then the left stick, then the automation stick
// steer the joystick by the same drag a finger makes, so the hero's direction still comes from the
// anchor nearest to the knob. Space, the pad's A button or the automation fire button hold the fire
// button. Escape or the pad's Start button (and B while a dialog is open) raise ExitRequested (the
// game scene asks whether to leave, or closes the dialog on top).
//
// A finger on the joystick or the fire button wins over the keys while it is down. While Blocked
// says so (a dialog is open) the keys steer nothing and what they held is let go; a fire key held
// when the dialog closes (the Space that pressed Play) fires only once it has been let go.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "input/ControlsComponent.h"

namespace Scenes::GameScene {

class DesktopControlsComponent : public engine::Behaviour {
public:
    // The pointer id of presses made by the keys (never a real mouse button or finger).
    static constexpr int KeyPointerId = -100;

    const char* TypeName() const override { return "DesktopControlsComponent"; }

    engine::Ref<ControlsComponent> Controls;
    std::function<bool()> Blocked;
    engine::Event<> ExitRequested;
    // Q or 1 (pad X) asks for the blue potion (true), E or 2 (pad Y) for the orange one.
    engine::Event<bool> PotionRequested;
    // Tab or the pad's Back button during play asks for the settings dialog.
    engine::Event<> SettingsRequested;

    // The direction of four held keys: -1, 0 or 1 on each axis, y up.
    static engine::Vector2 KeyDirection(bool up, bool down, bool left, bool right);
    // What the keys, pads and the automation stick ask for now (unit length or zero).
    static engine::Vector2 WantedDirection();
    static bool WantedFire();

    void Update() override;
    void OnDisable() override;

    // Applies a wanted direction and fire state (Update passes what the devices say).
    void Apply(engine::Vector2 direction, bool fire);

private:
    void LetGo();

    engine::Vector2 mSteered;   // the direction the keys put on the joystick; zero when not steering
    bool mFiring = false;       // the keys hold the fire button
    bool mFireHeldOver = false; // a dialog was open: fire waits for its keys to be let go
};

} // namespace Scenes::GameScene
