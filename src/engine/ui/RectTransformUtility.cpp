/*
 * Maps screen points onto interface rectangles, relying on world x and y being screen pixels.
 * Containment goes through the local point, and that through the world point, so a zero scale
 * found in the first step makes all three return false. Testing in local space lets the inverse
 * transform deal with rotation and scale.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
void CheckCamera(const Camera* cam) {
    static bool warned = false;
    if (cam && !warned) {
        warned = true;
        Debug::LogWarning("interface conversions support overlay canvases only; the camera is ignored");
    }
}
// Walks every ancestor, since a zero x or y scale anywhere above flattens the rectangle as surely
// as its own; z plays no part in these planar conversions.
bool Invertible(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent()) {
        Vector3 s = p->localScale();
        if (s.x == 0 || s.y == 0) return false;
    }
    return true;
}
} // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    CheckCamera(cam);
    // Interface rectangles lie in planes facing the screen (rotation about z only), so the ray
    // through a screen point meets the plane at that point.
    worldPoint = Vector3(screenPoint.x, screenPoint.y, rect.transform().position().z);
    // worldPoint is already written when this returns false, so callers must check the result.
    return Invertible(rect.transform());
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    // A failed conversion leaves (0, 0), which is also the pivot's own position; only the return
    // value tells them apart.
    localPoint = {};
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    localPoint = rect.transform().InverseTransformPoint(world);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    return rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 worldPoint) {
    CheckCamera(cam);
    return {worldPoint.x, worldPoint.y};
}

} // namespace engine
