/*
 * Converts between local and world space by walking the parent chain on every call; no world value
 * is cached. Writers store local values and then take a new change stamp, by which others can tell
 * that a pose may have moved. Only the z angle turns points.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// Counter-clockwise about z, with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
} // namespace

void Transform::MarkChanged() {
    mChangeStamp = ++sChangeCounter;
    mOwner->NoteChange();
    if (mOwner->mTransformWatchers) mOwner->PoseChanged();
}

Transform* Transform::parent() const {
    GameObject* p = mOwner->parent();
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p{local.x * mLocalScale.x, local.y * mLocalScale.y, local.z * mLocalScale.z};
    p = Rotate(p, mLocalEuler.z) + mLocalPosition;
    if (Transform* par = parent()) return par->TransformPoint(p);
    return p;
}

// Undoes TransformPoint in reverse, outermost parent first. With position 10 and scale 2 on x,
// world 14 gives local 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 p = world;
    if (Transform* par = parent()) p = par->InverseTransformPoint(p);
    p = Rotate(p - mLocalPosition, -mLocalEuler.z);
    // An axis scaled to 0 has no inverse; it yields 0 instead of an infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(p.x, mLocalScale.x), div(p.y, mLocalScale.y), div(p.z, mLocalScale.z)};
}

Vector3 Transform::position() const {
    if (Transform* par = parent()) return par->TransformPoint(mLocalPosition);
    return mLocalPosition;
}

void Transform::position(Vector3 world) {
    if (Transform* par = parent())
        mLocalPosition = par->InverseTransformPoint(world);
    else
        mLocalPosition = world;
    MarkChanged();
}

// Takes no stamp itself, so each caller has to do that afterwards.
void Transform::Place2D(Vector2 world) {
    // Scale and turns about z keep the plane apart from the depth: the local depth is unchanged.
    Vector3 local{world.x, world.y, 0};
    if (Transform* par = parent()) local = par->InverseTransformPoint(local);
    mLocalPosition.x = local.x;
    mLocalPosition.y = local.y;
}

void Transform::SimulatedPosition2D(Vector2 world) {
    Place2D(world);
    mChangeStamp = ++sChangeCounter;
    if (mOwner->mTransformWatchers) mOwner->PoseChanged();
}

// Plain sums up the chain, not wrapped: 350 under a parent at 20 reads 370.
Vector3 Transform::eulerAngles() const {
    Vector3 e = mLocalEuler;
    for (Transform* p = parent(); p; p = p->parent())
        e += p->mLocalEuler;
    return e;
}

void Transform::eulerAngles(Vector3 world) {
    Vector3 e = world;
    for (Transform* p = parent(); p; p = p->parent())
        e -= p->mLocalEuler;
    mLocalEuler = e;
    MarkChanged();
}

// Moving a parent leaves the child's own stamp alone, so the maximum is needed: own 5, parent 9
// gives 9.
std::uint64_t Transform::worldChangeStamp() const {
    std::uint64_t s = mChangeStamp;
    for (Transform* p = parent(); p; p = p->parent())
        if (p->mChangeStamp > s) s = p->mChangeStamp;
    return s;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = mLocalScale;
    for (Transform* p = parent(); p; p = p->parent()) {
        s.x *= p->mLocalScale.x;
        s.y *= p->mLocalScale.y;
        s.z *= p->mLocalScale.z;
    }
    return s;
}

} // namespace engine
