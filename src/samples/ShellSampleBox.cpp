/*
 * Turns a box's position and nominal size into a screen rectangle, scaling by screen height alone
 * so that its proportions hold at any width.
 */
#include "samples/ShellSampleBox.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace murkhold {

// At a height of 1080 the factor is 1.5, so 120 becomes 180.
Vector2 ShellSampleBox::ScaledSize() const { return size * (static_cast<float>(Screen::height()) / 720.0f); }

Rect ShellSampleBox::ScreenRect() const {
    Vector2 c = transform().position();
    Vector2 s = ScaledSize();
    return Rect(c.x - s.x / 2, c.y - s.y / 2, s.x, s.y);
}

void ShellSampleBox::PlaceAtAnchor() {
    transform().position(Vector3(anchor.x * static_cast<float>(Screen::width()),
                                 anchor.y * static_cast<float>(Screen::height()), 0));
}

} // namespace murkhold
