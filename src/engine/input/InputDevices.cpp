/*
 * Remembers per engine which kind of input came last and whether a touch screen exists, and
 * derives from the two what the interface shows.
 */
#include "engine/input/InputDevices.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct State {
    InputDevices::Kind last = InputDevices::Kind::None;
    bool touchScreen = false;
};
// Each engine has input of its own (the shell feeds the current one).
State& S() { return Engine::Current().Service<State>(); }

} // namespace

InputDevices::Kind InputDevices::last() { return S().last; }
void InputDevices::Used(Kind kind) { S().last = kind; }
bool InputDevices::touchScreen() { return S().touchScreen; }
void InputDevices::touchScreen(bool present) { S().touchScreen = present; }

// With a touch screen, the mouse or no input yet still leaves the touch controls wanted.
bool InputDevices::TouchControlsWanted() {
    const Kind k = S().last;
    return k == Kind::Touch || (S().touchScreen && k != Kind::Keyboard && k != Kind::Gamepad);
}

bool InputDevices::FocusVisible() {
    const Kind k = S().last;
    return k == Kind::Keyboard || k == Kind::Gamepad || (k == Kind::None && !S().touchScreen);
}

// Also forgets the touch screen until it is reported again.
void InputDevices::Reset() { S() = State{}; }

} // namespace engine
