/*
 * Stores a circle's local radius; setting an equal value returns early, so no rebuild is asked
 * for.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::radius(float radius) {
    if (mRadius == radius) return;
    mRadius = radius;
    ShapeChanged();
}

Collider2D::Shape CircleCollider2D::shape() const {
    Shape s;
    s.kind = Shape::Kind::Circle;
    s.offset = offset();
    s.radius = mRadius;
    return s;
}

} // namespace engine
