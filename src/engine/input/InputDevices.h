#pragma once
// Which kind of input the player used last (a key, the game pad, the mouse, a finger) and whether
// the machine has a touch screen. The interface follows it: the on-screen joystick and buttons show
// for fingers, the focus frame for the keys and the game pad.
//
// The input classes report use as it arrives (Keyboard::Press, a game-pad button going down or its
// stick leaving the dead zone, pointer events, the automation's virtual stick); the shell reports
// the touch screen.
namespace engine {

class InputDevices {
public:
    enum class Kind { None, Keyboard, Gamepad, Mouse, Touch };

    static Kind last();
    static void Used(Kind kind);

    static bool touchScreen();
    static void touchScreen(bool present);

    // The touch controls are wanted: a finger was the last input, or the machine has a touch screen
    // and neither the keys nor a game pad have been used since.
    static bool TouchControlsWanted();
    // The keys or the game pad were the last input, or nothing has been used yet and no touch screen
    // is there: show where the focus is.
    static bool FocusVisible();

    static void Reset();
};

} // namespace engine
