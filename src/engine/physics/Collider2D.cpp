/*
 * Ties a collider to one physics world for its whole life: the constructor adds it and the
 * destructor removes it. The setters ignore equal values, store new ones and then tell the world,
 * which is asked to rebuild for a shape change but only queues a change of the enabled flag.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider2D::Collider2D() : mWorld(&Engine::Current().physics()) { mWorld->Add(this); }

Collider2D::~Collider2D() { mWorld->Remove(this); }

void Collider2D::enabled(bool on) {
    if (mEnabled == on) return;
    mEnabled = on;
    mWorld->QueueEnabledChange(this);
}

void Collider2D::isTrigger(bool trigger) {
    if (mIsTrigger == trigger) return;
    mIsTrigger = trigger;
    ShapeChanged();
}

void Collider2D::offset(Vector2 offset) {
    if (mOffset == offset) return;
    mOffset = offset;
    ShapeChanged();
}

// Before the collider has a body, the new values are just stored.
void Collider2D::ShapeChanged() {
    if (mBody) mWorld->RebuildShape(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return mBody ? mBody->rigidbody : nullptr; }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!mBody) return false;
    for (const auto& s : mBody->colliders)
        if (s.collider == this && s.fixture) return s.fixture->TestPoint({worldPoint.x, worldPoint.y});
    return false;
}

} // namespace engine
