#pragma once
// The game controller (the first one plugged in; the next one takes over when it is unplugged): left
// stick with a radial dead zone, d-pad and buttons, held / pressed this frame / released this frame.
// Like Keyboard, the shell reports changes between frames and NewFrame makes them this frame's state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class GamepadButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Start,
    Back,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    LeftShoulder,
    RightShoulder,
    Count
};

class Gamepad {
public:
    static bool connected();
    static const std::string& name();

    // Left stick, x right and y up, length at most 1. Inside the dead zone it reads (0, 0); beyond
    // it the length is rescaled so the stick still reaches every value from 0 to 1.
    static Vector2 leftStick();
    // The d-pad as a vector of -1, 0, 1 components (y up).
    static Vector2 dpad();
    static float deadZone();
    static void deadZone(float radius); // 0..0.95

    static bool GetButton(GamepadButton b);
    static bool GetButtonDown(GamepadButton b);
    static bool GetButtonUp(GamepadButton b);
    // Forgets this frame's press of a button (the part of the game that acted on it keeps it).
    static void ConsumeButtonDown(GamepadButton b);
    // By name: "A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right" (the d-pad),
    // "LeftShoulder", "RightShoulder"; letter case ignored.
    static std::optional<GamepadButton> FromName(std::string_view name);
    static std::string_view Name(GamepadButton b);

    // Shell side. Raw axis values are -1..1 with y down, as controllers report them.
    static void Connect(std::string name);
    static void Disconnect(); // releases every button and centres the stick
    static void SetButton(GamepadButton b, bool down);
    static void SetLeftStickRaw(float x, float yDown);
    static void NewFrame();
    static void Reset();
};

} // namespace engine
