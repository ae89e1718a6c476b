/*
 * Stores a box's local size and asks the world for a new shape only when the size really changes.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::size(Vector2 size) {
    if (mSize == size) return;
    mSize = size;
    ShapeChanged();
}

Collider2D::Shape BoxCollider2D::shape() const {
    Shape s;
    s.kind = Shape::Kind::Box;
    s.offset = offset();
    s.size = mSize;
    return s;
}

} // namespace engine
