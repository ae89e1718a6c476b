#pragma once
// One result of a line cast (Physics2D::Linecast).
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class GameObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;   // null when nothing was hit
    GameObject* gameObject = nullptr; // the collider's object; valid until the end of the frame
    Vector2 point;                    // where the line meets the collider; the start when it starts inside
    Vector2 normal;                   // surface normal there; against the line when it starts inside
    float distance = 0;               // from the start, in world units
    float fraction = 0;               // distance / length of the line, 0..1

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
