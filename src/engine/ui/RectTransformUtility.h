#pragma once
// Conversions between screen points (pixels, origin bottom-left, y up) and interface rectangles.
// The interface draws screen-space overlay canvases only, for which the camera argument is null:
// there a world position is a screen point. A camera is accepted for the shape of the calls but must
// be null; a non-null camera is reported once in the log and treated as null.
#include "engine/core/Math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The screen point as a point in the rectangle's local space (origin at its pivot). False when
    // the point cannot be projected onto the rectangle's plane (its transform has a zero scale).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    // The screen point projected onto the rectangle's plane, in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    // True when the screen point lies inside the rectangle (lower and left edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                             const Camera* cam = nullptr);
    // A world position as a screen point; with no camera the position is the screen point.
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 worldPoint);
};

} // namespace engine
