/*
 * Polls the keyboard and a connected pad and runs the stored action at most once a frame, even if
 * several buttons go down together; an empty action is skipped.
 */
#include "app/EscapeKeyComponent.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"

namespace Scenes {

void EscapeKeyComponent::Update() {
    using engine::Gamepad;
    using engine::GamepadButton;
    const bool pad = Gamepad::connected() && (Gamepad::GetButtonDown(GamepadButton::B) ||
                                              Gamepad::GetButtonDown(GamepadButton::Back));
    if (Back && (engine::Keyboard::GetKeyDown(engine::Key::Escape) || pad)) Back();
}

} // namespace Scenes
