#include "engine/input/InputDevices.h"

namespace engine {
namespace {

struct State {
    InputDevices::Kind last = InputDevices::Kind::None;
    bool touchScreen = false;
};
State& S() {
    static State s;
    return s;
}

} // namespace

InputDevices::Kind InputDevices::last() { return S().last; }
void InputDevices::Used(Kind kind) { S().last = kind; }
bool InputDevices::touchScreen() { return S().touchScreen; }
void InputDevices::touchScreen(bool present) { S().touchScreen = present; }

bool InputDevices::TouchControlsWanted() {
    const Kind k = S().last;
    return k == Kind::Touch || (S().touchScreen && k != Kind::Keyboard && k != Kind::Gamepad);
}

bool InputDevices::FocusVisible() {
    const Kind k = S().last;
    return k == Kind::Keyboard || k == Kind::Gamepad || (k == Kind::None && !S().touchScreen);
}

void InputDevices::Reset() { S() = State{}; }

} // namespace engine
