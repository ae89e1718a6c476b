#pragma once
// Position, rotation (Euler angles in degrees; 2D uses z) and scale of a scene object, local to its
// parent. World values are derived through the parent chain.
#include "platform/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : mOwner(&owner) {}

    Vector3 position() const;
    void position(Vector3 world);
    Vector3 localPosition() const { return mLocalPosition; }
    void localPosition(Vector3 p) { mLocalPosition = p; }
    Vector3 eulerAngles() const;
    void eulerAngles(Vector3 world);
    Vector3 localEulerAngles() const { return mLocalEuler; }
    void localEulerAngles(Vector3 e) { mLocalEuler = e; }
    Vector3 localScale() const { return mLocalScale; }
    void localScale(Vector3 s) { mLocalScale = s; }
    Vector3 lossyScale() const;

    void Translate(Vector3 delta) { position(position() + delta); }
    // Local point to world and back (scale, then z-rotation, then translation, up the chain).
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const;
    GameObject& gameObject() const { return *mOwner; }

private:
    GameObject* mOwner;
    Vector3 mLocalPosition{};
    Vector3 mLocalEuler{};
    Vector3 mLocalScale{1, 1, 1};
};

} // namespace engine
