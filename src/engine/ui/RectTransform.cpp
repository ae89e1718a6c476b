/*
 * Lays out a rectangle from its parent's rectangle, its anchors, pivot, size delta and anchored
 * position, and writes the resulting pivot position to the transform. Sizes are worked out on
 * demand up the parent chain, while positions are pushed down to the children by Apply. The
 * transform can also be moved directly, so setters first call Adopt to take such a move over, then
 * change their value, then Apply.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform* RectTransform::Of(const GameObject& obj) { return obj.GetComponent<RectTransform>(); }

// Null at the root or under a parent without this component; the size delta is then the whole size
// and the anchors have no effect.
RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 span{};
    if (const RectTransform* parent = parentRect()) {
        Vector2 ps = parent->rect().size();
        span = {ps.x * (mAnchorMax.x - mAnchorMin.x), ps.y * (mAnchorMax.y - mAnchorMin.y)};
    }
    Vector2 size = span + mSizeDelta;
    return Rect(-mPivot.x * size.x, -mPivot.y * size.y, size.x, size.y);
}

// The point in the parent's local space where a zero anchored position puts the pivot: the pivot's
// fraction of the way between the anchors.
Vector2 RectTransform::AnchorReference(const RectTransform* parent) const {
    if (!parent) return {};
    Rect pr = parent->rect();
    Vector2 a{mAnchorMin.x + (mAnchorMax.x - mAnchorMin.x) * mPivot.x,
              mAnchorMin.y + (mAnchorMax.y - mAnchorMin.y) * mPivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::Adopt() const {
    // Before the first Apply there is no written position to compare with.
    if (!mApplied) return;
    Vector3 local = transform().localPosition();
    const GameObject* parentObj = gameObject().parent();
    if (parentObj != mAppliedParent) {
        // Re-parented: the pivot stays where the transform now puts it.
        mAnchoredPosition = Vector2(local) - AnchorReference(parentRect());
    } else if (local.x != mAppliedLocal.x || local.y != mAppliedLocal.y) {
        // A transform moved from x 10 to 15 since the last Apply adds 5 to the anchored position.
        mAnchoredPosition += Vector2(local) - mAppliedLocal;
    } else {
        return;
    }
    mAppliedLocal = local;
    mAppliedParent = parentObj;
}

void RectTransform::Apply(bool children) {
    Adopt();
    Vector2 p = AnchorReference(parentRect()) + mAnchoredPosition;
    // Layout sets x and y only; the depth is kept.
    Vector3 local = transform().localPosition();
    transform().localPosition({p.x, p.y, local.z});
    mApplied = true;
    // Remembers what was written, so the next Adopt does not take it for an outside move.
    mAppliedLocal = p;
    mAppliedParent = gameObject().parent();
    if (!children) return;
    // Their reference points depend on this rectangle. A child without a RectTransform ends the
    // descent on its branch.
    for (GameObject* child : gameObject().children())
        if (auto* rt = child->GetComponent<RectTransform>()) rt->Apply(true);
}

void RectTransform::ForceUpdate() { Apply(true); }

Vector2 RectTransform::anchoredPosition() const {
    Adopt();
    return mAnchoredPosition;
}

void RectTransform::anchoredPosition(Vector2 v) {
    Adopt();
    mAnchoredPosition = v;
    Apply(false); // children are placed relative to this rectangle, which did not change
}

void RectTransform::anchorMin(Vector2 v) {
    // Has to precede the change: after re-parenting, Adopt derives the anchored position using the
    // anchors and pivot still in force.
    Adopt();
    mAnchorMin = v;
    Apply(true);
}
void RectTransform::anchorMax(Vector2 v) {
    Adopt();
    mAnchorMax = v;
    Apply(true);
}
void RectTransform::pivot(Vector2 v) {
    Adopt();
    mPivot = v;
    Apply(true);
}
void RectTransform::sizeDelta(Vector2 v) {
    Adopt();
    mSizeDelta = v;
    Apply(true);
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    Adopt();
    mAnchorMin = anchorMin;
    mAnchorMax = anchorMax;
    mPivot = pivot;
    mAnchoredPosition = anchoredPosition;
    mSizeDelta = sizeDelta;
    // One pass for all five values, instead of one per setter.
    Apply(true);
}

// Where the lower-left corner lies relative to the lower-left anchor; offsetMax is the same for
// the upper-right.
Vector2 RectTransform::offsetMin() const {
    Vector2 a = anchoredPosition();
    return {a.x - mSizeDelta.x * mPivot.x, a.y - mSizeDelta.y * mPivot.y};
}
Vector2 RectTransform::offsetMax() const {
    Vector2 a = anchoredPosition();
    return {a.x + mSizeDelta.x * (1 - mPivot.x), a.y + mSizeDelta.y * (1 - mPivot.y)};
}
// Moves the lower-left corner and leaves the opposite one in place. With pivot 0.5, moving it
// right by 10 takes 10 off the width and shifts the pivot by 5.
void RectTransform::offsetMin(Vector2 v) {
    Vector2 d = v - offsetMin();
    Adopt();
    mSizeDelta -= d;
    mAnchoredPosition += Vector2{d.x * (1 - mPivot.x), d.y * (1 - mPivot.y)};
    Apply(true);
}
void RectTransform::offsetMax(Vector2 v) {
    Vector2 d = v - offsetMax();
    Adopt();
    mSizeDelta += d;
    // Growth is shared out by the pivot, so the lower-left corner stays where it was.
    mAnchoredPosition += Vector2{d.x * mPivot.x, d.y * mPivot.y};
    Apply(true);
}

// Stores the wanted size minus the anchor span: 150 across a span of 200 gives a size delta of
// -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 span{};
    if (const RectTransform* parent = parentRect()) {
        Vector2 ps = parent->rect().size();
        span = {ps.x * (mAnchorMax.x - mAnchorMin.x), ps.y * (mAnchorMax.y - mAnchorMin.y)};
    }
    Vector2 sd = mSizeDelta;
    if (axis == Axis::Horizontal)
        sd.x = size - span.x;
    else
        sd.y = size - span.y;
    sizeDelta(sd);
}

// Order: lower-left, upper-left, upper-right, lower-right.
void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = transform().TransformPoint(corners[i]);
}

// The upright box around all four corners, since rotation or a negative scale can make any of them
// the extreme one. For a rotated element it can be larger than the element.
Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace engine
