#pragma once
// The shape of an object in the physics world (BoxCollider2D, CircleCollider2D). It joins the
// Rigidbody2D of its object, or else stays where its object is, a static collider (on a body that
// the static colliders around it share; see PhysicsWorld). Offsets and sizes are in the
// object's local space: the object's scale applies to them. The object's layer decides what it
// collides with (Physics2D::IgnoreLayerCollision) and which line casts see it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct PhysicsBody;
class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    // A disabled collider takes no part in contacts, reports or queries. Reports and queries see
    // the flag at once; the world applies it at the next step, so switching a collider off and on
    // again between two steps leaves its contacts untouched.
    bool enabled() const { return mEnabled; }
    void enabled(bool on);
    // A trigger reports OnTriggerEnter2D when it starts to overlap another collider and never pushes.
    bool isTrigger() const { return mIsTrigger; }
    void isTrigger(bool trigger);
    Vector2 offset() const { return mOffset; }
    void offset(Vector2 offset);

    // The rigid body this collider moves with (null for a static collider).
    Rigidbody2D* attachedRigidbody() const;
    // Whether the point lies inside the collider as the world has it now.
    bool OverlapPoint(Vector2 worldPoint) const;

    struct Shape {
        enum class Kind { Box, Circle } kind = Kind::Box;
        Vector2 offset;
        Vector2 size{1, 1};  // box
        float radius = 0.5f; // circle
    };
    // The shape in the object's local space, before the object's scale.
    virtual Shape shape() const = 0;

protected:
    Collider2D();
    // Subclasses call this after a change of their shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    PhysicsBody* mBody = nullptr;
    Vector2 mOffset;
    bool mEnabled = true;
    bool mIsTrigger = false;
    bool mAppliedEnabled = true; // the flag as the world has it
    bool mBodySimulated = true;  // its rigid body's simulated flag (true without one)
    bool mEnableQueued = false;
    bool mPending = false;
    std::uint32_t mSerial = 0; // creation order; breaks ties between overlapping colliders
    // The world of the engine it was made in; it leaves that one, whichever engine is current then.
    PhysicsWorld* mWorld;
};

} // namespace engine
