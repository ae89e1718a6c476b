#pragma once
// What a contact report tells a behaviour about the other party.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Collider2D;

struct Collision2D {
    Ref<GameObject> gameObject;          // the other object
    std::string tag;                     // the other object's tag
    Collider2D* collider = nullptr;      // the other object's collider
    Collider2D* otherCollider = nullptr; // our own collider
    Vector2 point;                       // a contact point in world space (approximate for triggers)
    Vector2 relativeVelocity;
};

} // namespace engine
