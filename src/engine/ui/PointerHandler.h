#pragma once
// Behaviours that react to pointers (buttons, the joystick, the fire button) also derive from this.
// Each handler returns true when it consumed the event. Routing:
//   down   the topmost raycast target under the pointer is found; the handlers of that object, then
//          of each parent in turn, are offered the press until one consumes it. That object becomes
//          the pointer's press target.
//   drag   goes to the press target; if it does not consume the drag, to the handlers above it (the
//          first that consumes it keeps the drags of this press, and the release is then no click).
//   up     goes to the press target; a click follows when the pointer is still over it.
//   enter / exit  the handler object under the pointer changed (mouse moves; fingers enter when they
//          go down and exit when they go up).
// Each pointer (the mouse, every finger) is routed on its own, so a held joystick and a tapped
// button work at the same time.
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool OnPointerDown(PointerEventData&) { return false; }
    virtual bool OnPointerUp(PointerEventData&) { return false; }
    virtual bool OnDrag(PointerEventData&) { return false; }
    virtual bool OnPointerClick(PointerEventData&) { return false; }
    virtual bool OnPointerEnter(PointerEventData&) { return false; }
    virtual bool OnPointerExit(PointerEventData&) { return false; }
};

} // namespace engine
