/*
 * Maps eight exact compass angles to a point on the sprite box and pushes that point outwards by a
 * signed offset on one axis or both.
 */
#include "geometry/LocationComponent.h"

namespace murkhold {

engine::Vector2 LocationComponent::Position(int angle, float offset) const {
    engine::Vector2 p;
    switch (angle) {
    case 0:
        p = TopCentre();
        return {p.x, p.y + offset};
    case 45:
        p = TopRight();
        // The offset is added in full on both axes: 0.1 shifts a corner by (0.1, 0.1), about 0.14
        // in a straight line.
        return {p.x + offset, p.y + offset};
    case 90:
        p = RightCentre();
        return {p.x + offset, p.y};
    case 135:
        p = BottomRight();
        return {p.x + offset, p.y - offset};
    case 180:
        p = BottomCentre();
        return {p.x, p.y - offset};
    case 225:
        p = BottomLeft();
        return {p.x - offset, p.y - offset};
    case 270:
        p = LeftCentre();
        return {p.x - offset, p.y};
    case 315:
        p = TopLeft();
        return {p.x - offset, p.y + offset};
    default:
        return engine::Vector2::zero();
    }
}

} // namespace murkhold
