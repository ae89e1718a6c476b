/*
 * Holds the direction and fire state of a simulated on-screen stick, one per engine, and reports
 * its use as touch input. Direction and fire are set separately, so letting go of the stick does
 * not stop firing.
 */
#include "engine/input/VirtualStick.h"

#include "engine/core/Engine.h"

#include <cctype>
#include <string>

#include "engine/input/InputDevices.h"

namespace engine {
namespace {
struct State {
    Vector2 direction;
    bool held = false;
    bool firing = false;
};
// Each engine has input of its own (the shell feeds the current one).
State& S() { return Engine::Current().Service<State>(); }
} // namespace

void VirtualStick::Hold(Vector2 direction) {
    // Only the heading counts, not the length: (3, 4) becomes (0.6, 0.8). A result of zero means
    // the stick is not held, and no touch is reported.
    Vector2 d = direction.normalized();
    S().direction = d;
    S().held = d != Vector2::zero();
    if (S().held) InputDevices::Used(InputDevices::Kind::Touch); // it stands for a finger on the stick
}
void VirtualStick::Release() {
    S().direction = {};
    S().held = false;
}
bool VirtualStick::held() { return S().held; }
Vector2 VirtualStick::direction() { return S().direction; }
void VirtualStick::Fire(bool down) {
    S().firing = down;
    if (down) InputDevices::Used(InputDevices::Kind::Touch);
}
bool VirtualStick::firing() { return S().firing; }
void VirtualStick::Reset() { S() = State{}; }

std::optional<Vector2> VirtualStick::FromCompass(std::string_view name) {
    // An upper-case copy makes the match ignore letter case.
    std::string n;
    for (char c : name)
        n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Half the square root of 2, so diagonals have length 1 like the straight directions.
    constexpr float d = 0.70710678f;
    if (n == "N") return Vector2{0, 1};
    if (n == "NE") return Vector2{d, d};
    if (n == "E") return Vector2{1, 0};
    if (n == "SE") return Vector2{d, -d};
    if (n == "S") return Vector2{0, -1};
    if (n == "SW") return Vector2{-d, -d};
    if (n == "W") return Vector2{-1, 0};
    if (n == "NW") return Vector2{-d, d};
    return std::nullopt;
}

} // namespace engine
