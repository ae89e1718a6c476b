#pragma once
// The rectangle of an interface element, laid out inside the rectangle of its parent element.
//
//   anchorMin / anchorMax   where the element's corners are tied to the parent rectangle, as fractions
//                           of its size (equal values: a fixed-size element pinned to that point;
//                           different values: the element stretches with the parent)
//   sizeDelta               the element's size minus the anchored span of the parent
//   pivot                   the point of the element (fractions of its size) that sits at
//                           anchoredPosition and about which it rotates and scales
//   anchoredPosition        the pivot's offset from the anchor reference point
//
// The layout writes the object's Transform local position (x, y; z is left alone), so world
// positions of interface objects are ordinary transform positions. On an overlay canvas the canvas
// object sits at the centre of the screen with the canvas scale factor as its scale, so a world
// position there is a screen point (pixels, origin bottom-left). Moving the transform directly is
// seen by anchoredPosition as well.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    const char* TypeName() const override { return "RectTransform"; }
    static RectTransform* Of(const GameObject& obj);

    Vector2 anchorMin() const { return mAnchorMin; }
    void anchorMin(Vector2 v);
    Vector2 anchorMax() const { return mAnchorMax; }
    void anchorMax(Vector2 v);
    Vector2 pivot() const { return mPivot; }
    void pivot(Vector2 v);
    Vector2 sizeDelta() const { return mSizeDelta; }
    void sizeDelta(Vector2 v);
    Vector2 anchoredPosition() const;
    void anchoredPosition(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    void offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void offsetMax(Vector2 v);
    // Sets anchors, pivot, position and size at once (one layout pass).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);
    // Makes the size along one axis `size`, whatever the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in the element's own local space: origin at the pivot.
    Rect rect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;

    // The element rectangle of the parent object, or null at the top of a hierarchy.
    RectTransform* parentRect() const;
    // Recomputes the local position of this element and of every element below it.
    void ForceUpdate();

private:
    Vector2 AnchorReference(const RectTransform* parent) const;
    void Adopt() const;        // take over a direct move of the transform
    void Apply(bool children); // write the local position (and lay out the children)

    Vector2 mAnchorMin{0.5f, 0.5f};
    Vector2 mAnchorMax{0.5f, 0.5f};
    Vector2 mPivot{0.5f, 0.5f};
    Vector2 mSizeDelta{100, 100};
    mutable Vector2 mAnchoredPosition{};
    // What the layout last wrote, to tell a direct move of the transform from a layout change.
    mutable bool mApplied = false;
    mutable Vector2 mAppliedLocal{};
    mutable const GameObject* mAppliedParent = nullptr;
};

} // namespace engine
