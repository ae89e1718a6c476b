#pragma once
// What an interface control learns about one pointer event.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    // The mouse is pointer -1 and reports its left button; -2 and -3 are its right and middle
    // buttons. Every finger (pointer 0, 1, ...) counts as the left button.
    enum class InputButton { Left, Right, Middle };

    int pointerId = -1;
    InputButton button = InputButton::Left;
    Vector2 position;      // screen point (pixels, origin bottom-left)
    Vector2 pressPosition; // where this pointer went down
    Vector2 delta;         // movement since the previous event of this pointer
    // The object whose handler took the press (it receives the drag and the release).
    Ref<GameObject> pointerPress;
    // The topmost raycast target under the pointer at this event, if any.
    Ref<GameObject> pointerCurrentRaycast;
    // False once the pointer was dragged by a handler above the pressed one (a scrolling list):
    // the release then is no click.
    bool eligibleForClick = true;
    bool dragging = false;

    static InputButton ButtonOf(int pointerId) {
        if (pointerId == -2) return InputButton::Right;
        if (pointerId == -3) return InputButton::Middle;
        return InputButton::Left;
    }
};

} // namespace engine
