#pragma once
// Where an interface element sits inside its parent, in the short forms scene builders use.
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace Anchor {
inline constexpr Vector2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vector2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vector2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
} // namespace Anchor

struct UIRect {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 position{};     // anchoredPosition
    Vector2 size{100, 100}; // sizeDelta

    // A fixed-size element pinned to a point of its parent: anchor and pivot both at `anchor`, so
    // `position` is the offset of that corner or edge from the parent's (Anchor::TopLeft with
    // (20, -20) sits 20 units in from the top-left corner).
    static UIRect At(Vector2 anchor, Vector2 position, Vector2 size) {
        return UIRect{anchor, anchor, anchor, position, size};
    }
    static UIRect Centered(Vector2 size, Vector2 offset = {}) { return At(Anchor::Center, offset, size); }
    // Stretched over the whole parent, `margin` units in from every edge.
    static UIRect Fill(float margin = 0) { return Fill(margin, margin, margin, margin); }
    static UIRect Fill(float left, float bottom, float right, float top) {
        return UIRect{{0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {(left - right) / 2, (bottom - top) / 2},
                      {-(left + right), -(bottom + top)}};
    }
    // A band `height` units tall across the top (bottom) of the parent, `offset` units from that
    // edge and `sideMargin` units in from the sides.
    static UIRect TopBand(float height, float offset = 0, float sideMargin = 0) {
        return UIRect{{0, 1}, {1, 1}, {0.5f, 1}, {0, -offset}, {-2 * sideMargin, height}};
    }
    static UIRect BottomBand(float height, float offset = 0, float sideMargin = 0) {
        return UIRect{{0, 0}, {1, 0}, {0.5f, 0}, {0, offset}, {-2 * sideMargin, height}};
    }
    UIRect& Pivot(Vector2 p) {
        pivot = p;
        return *this;
    }
    void ApplyTo(RectTransform& rt) const { rt.Set(anchorMin, anchorMax, pivot, position, size); }
};

} // namespace engine
