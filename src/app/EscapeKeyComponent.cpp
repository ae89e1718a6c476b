#include "app/EscapeKeyComponent.h"

#include "engine/input/Keyboard.h"

namespace Scenes {

void EscapeKeyComponent::Update() {
    if (Back && engine::Keyboard::GetKeyDown(engine::Key::Escape)) Back();
}

} // namespace Scenes
