#pragma once
// A stick and a fire button held by something other than a finger on the screen: automation scripts
// ("joystick NE", "fire down") set it, and the game's input layer reads it beside the on-screen
// joystick, the keyboard and the gamepad. Directions are unit vectors, x right and y up.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class VirtualStick {
public:
    static void Hold(Vector2 direction); // normalised; (0, 0) counts as released
    static void Release();
    static bool held();
    static Vector2 direction(); // (0, 0) when released

    static void Fire(bool down);
    static bool firing();

    // "N", "NE", "E", "SE", "S", "SW", "W", "NW" (letter case ignored) as unit vectors.
    static std::optional<Vector2> FromCompass(std::string_view name);
    static void Reset();
};

} // namespace engine
