/*
 * Runs onClick for left clicks while interactable; OnPointerClick returns true for every click.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

bool Button::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) Press();
    return true;
}

} // namespace engine
