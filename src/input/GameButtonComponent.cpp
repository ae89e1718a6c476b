/*
 * Turns pointer presses and releases into PressedChanged events; the state is stored before the
 * event goes out, so a listener that reads Pressed() sees the new value.
 */
#include "input/GameButtonComponent.h"

namespace Scenes::GameScene {

void GameButtonComponent::OnPressed(const ButtonPressedChangedEventArgs& e) {
    PressedChanged.Invoke(this, e);
}

bool GameButtonComponent::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    mPressed = true;
    OnPressed(ButtonPressedChangedEventArgs(true));
    return true;
}

bool GameButtonComponent::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    mPressed = false;
    OnPressed(ButtonPressedChangedEventArgs(false));
    return true;
}

} // namespace Scenes::GameScene
