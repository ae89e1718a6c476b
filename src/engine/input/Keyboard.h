#pragma once
// Keyboard state for the game to map onto its controls: held, pressed this frame, released this
// frame, by key or by name ("Up", "W", "Space", "Escape", "Enter", "F11", "7"; letter case ignored).
// The shell (or an automation script) reports presses and releases between frames; NewFrame, at the
// start of each frame, turns what happened since the last frame into this frame's state. A key pressed
// and released between two frames reads as pressed and released in that frame, but not as held.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// clang-format off
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right,
    Space, Escape, Enter, Backspace, Tab,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Delete, Home, End,
    Count
};
// clang-format on

class Keyboard {
public:
    static bool GetKey(Key key);     // held now
    static bool GetKeyDown(Key key); // went down since the last frame
    static bool GetKeyUp(Key key);   // went up since the last frame
    // By name; an unknown name reads as not pressed.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);

    static std::optional<Key> FromName(std::string_view name);
    static std::string_view Name(Key key);

    // While blocked (a full-screen overlay owns the keyboard) the queries above read as not pressed;
    // the overlay reads the Raw* queries.
    static void SetBlocked(bool blocked);
    static bool blocked();
    static bool RawKeyDown(Key key);

    // Shell side.
    static void Press(Key key);
    static void Release(Key key);
    static void ReleaseAll(); // the window lost the keyboard focus
    static void NewFrame();
    // Forgets this frame's presses and releases (an overlay used them); held keys stay held.
    static void ConsumeFrame();
    // Forgets this frame's press of one key: the part of the game that acted on it keeps it from
    // the others (the Escape that closed a list does not also go back a screen).
    static void ConsumeKeyDown(Key key);
    static void Reset();
};

} // namespace engine
