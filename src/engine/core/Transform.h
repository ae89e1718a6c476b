#pragma once
// Position, rotation (Euler angles in degrees; 2D uses z) and scale of a scene object, local to its
// parent. World values are derived through the parent chain.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}

    Vector3 position() const;
    void position(Vector3 world);
    // The world place in the plane; the depth (z) stays as it is.
    void position2D(Vector2 world) {
        Place2D(world);
        MarkChanged();
    }
    // The same, written by the physics world from its simulation: a new stamp and the watchers
    // told, but not noted as changed for the physics world, which holds that place already.
    void SimulatedPosition2D(Vector2 world);
    Vector3 localPosition() const { return mLocalPosition; }
    void localPosition(Vector3 p) {
        mLocalPosition = p;
        MarkChanged();
    }
    Vector3 eulerAngles() const;
    void eulerAngles(Vector3 world);
    Vector3 localEulerAngles() const { return mLocalEuler; }
    void localEulerAngles(Vector3 e) {
        mLocalEuler = e;
        MarkChanged();
    }
    Vector3 localScale() const { return mLocalScale; }
    void localScale(Vector3 s) {
        mLocalScale = s;
        MarkChanged();
    }
    Vector3 lossyScale() const;

    void Translate(Vector3 delta) { position(position() + delta); }
    // Local point to world and back (scale, then z-rotation, then translation, up the chain).
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    GameObject& gameObject() const { return *mOwner; }

    // Change stamps: every write (and re-parenting) takes a new number from one engine-wide counter,
    // and notes the object as changed (GameObject::NoteChange). The newest stamp along the parent
    // chain grows whenever the world pose may have changed.
    std::uint64_t changeStamp() const { return mChangeStamp; }
    std::uint64_t worldChangeStamp() const;
    void MarkChanged();

private:
    void Place2D(Vector2 world);
    GameObject* mOwner;
    Vector3 mLocalPosition{};
    Vector3 mLocalEuler{};
    Vector3 mLocalScale{1, 1, 1};
    std::uint64_t mChangeStamp = 0;
    static inline std::uint64_t sChangeCounter = 0;
};

} // namespace engine
