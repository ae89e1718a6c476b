#include "geometry/CornerSlide.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"

using engine::Vector2;

namespace murkhold {
namespace {

// Lines start this far inside the body's sides, so that a wall the body slides along is not hit.
constexpr float Inset = 0.02f;
constexpr int Samples = 16;
constexpr int Refinements = 5;

bool BlockedAt(Vector2 centre, Vector2 forward, Vector2 lateral, float offset, float length, unsigned mask) {
    engine::RaycastHit2D hit;
    const Vector2 start = centre + lateral * offset;
    return engine::Physics2D::Linecast(start, start + forward * length, mask, &hit, 1) > 0;
}

// The lateral axis of a straight direction: to the left of it (north of east, west of north...).
Vector2 LateralOf(Vector2 forward) { return {-forward.y, forward.x}; }

} // namespace

float CornerSlide::Covered(Vector2 centre, float radius, Vector2 forward, float side, unsigned wallMask) {
    const Vector2 lateral = LateralOf(forward);
    const float length = radius + Reach;
    const float edge = radius - Inset;
    const float width = 2 * edge;
    // t runs from this side's edge (0) across the body (width).
    auto blocked = [&](float t) {
        return BlockedAt(centre, forward, lateral, side * (edge - t), length, wallMask);
    };
    if (!blocked(0)) return 0;
    float lastBlocked = 0;
    for (int k = 1; k <= Samples; ++k) {
        const float t = width * static_cast<float>(k) / Samples;
        if (!blocked(t)) {
            float free = t;
            for (int i = 0; i < Refinements; ++i) {
                const float mid = (lastBlocked + free) / 2;
                (blocked(mid) ? lastBlocked : free) = mid;
            }
            return free + Inset;
        }
        lastBlocked = t;
    }
    return 2 * radius;
}

Vector2 CornerSlide::Adjust(Vector2 centre, float radius, Vector2 movement, float step, unsigned wallMask) {
    // Only straight moves slide; a diagonal move along a wall slides by itself.
    if (radius <= 0 || step <= 0 || (movement.x != 0) == (movement.y != 0)) return movement;
    const Vector2 forward = movement.normalized();
    const Vector2 lateral = LateralOf(forward);
    const float low = Covered(centre, radius, forward, -1, wallMask);
    const float high = Covered(centre, radius, forward, 1, wallMask);
    // Free ahead, straight into a wall, or a way narrower than the body: nothing to slide past.
    if ((low > 0) == (high > 0)) return movement;
    const float covered = std::max(low, high);
    if (covered > MaxOverlap) return movement;
    // Away from the covered side, just far enough to clear the corner, if the way past it is free
    // for the whole body.
    const float away = low > 0 ? 1.0f : -1.0f;
    const float shift = covered + Inset;
    const Vector2 moved = centre + lateral * (away * shift);
    if (Covered(moved, radius, forward, -1, wallMask) > 0 || Covered(moved, radius, forward, 1, wallMask) > 0)
        return movement;
    const float speed = movement.magnitude();
    return lateral * (away * std::min(speed, shift / step));
}

} // namespace murkhold
