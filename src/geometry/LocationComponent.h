#pragma once
// The concrete sprite-box component: the values of LocationBase under shorter names, and Position,
// a point just outside the box in one of the eight compass directions.
#include "geometry/LocationBase.h"

namespace murkhold {

class LocationComponent : public LocationBase {
public:
    float Left() const { return getLeft(); }
    float Top() const { return getTop(); }
    float Right() const { return getRight(); }
    float Bottom() const { return getBottom(); }
    float Width() const { return getWidth(); }
    float Height() const { return getHeight(); }
    engine::Rect Bounds() const { return getBounds(); }
    engine::Rect AbsoluteBounds() const { return getAbsoluteBounds(); }
    engine::Vector2 Centre() const { return getCentrePoint(); }
    engine::Vector2 LeftCentre() const { return getLeftCentrePoint(); }
    engine::Vector2 RightCentre() const { return getRightCentrePoint(); }
    engine::Vector2 TopCentre() const { return getTopCentrePoint(); }
    engine::Vector2 BottomCentre() const { return getBottomCentrePoint(); }
    engine::Vector2 TopLeft() const { return getTopLeftPoint(); }
    engine::Vector2 TopRight() const { return getTopRightPoint(); }
    engine::Vector2 BottomLeft() const { return getBottomLeft(); }
    engine::Vector2 BottomRight() const { return getBottomRight(); }

    // The side centre or corner of the box on compass bearing `angle` (degrees clockwise from north,
    // a multiple of 45 from 0 to 315), moved `offset` units further out along each axis that bearing
    // leans on. Any other angle gives the zero vector.
    engine::Vector2 Position(int angle, float offset) const;

    const char* TypeName() const override { return "LocationComponent"; }
};

} // namespace murkhold
