/*
 * Holds a rigid body's settings and hands them to its Box2D body while the world has one attached.
 * Until then the setters only store their values here, and the pose is read from the transform.
 * Changes that touch more than one Box2D property, such as the body type, moves and simulated, go
 * through the PhysicsWorld the component registered with when it was made.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Rigidbody2D::Rigidbody2D() : mWorld(&Engine::Current().physics()) { mWorld->Add(this); }

Rigidbody2D::~Rigidbody2D() { mWorld->Remove(this); }

void Rigidbody2D::bodyType(RigidbodyType2D type) {
    if (mType == type) return;
    mType = type;
    // A move still waiting is dropped on turning static, since static bodies are teleported by
    // MovePosition and do not travel during a step.
    mHasMove = mHasMove && type != RigidbodyType2D::Static;
    mWorld->ApplyBodyType(this);
}

Vector2 Rigidbody2D::velocity() const {
    if (!mBody) return mVelocity;
    const b2Vec2 v = mBox2dBody->GetLinearVelocity();
    return {v.x, v.y};
}

// Set every step by every walker: only the body is written while there is one (the world keeps
// its last velocity here when it goes).
void Rigidbody2D::velocity(Vector2 v) {
    if (mBox2dBody)
        mBox2dBody->SetLinearVelocity({v.x, v.y});
    else
        mVelocity = v;
}

float Rigidbody2D::angularVelocity() const {
    return mBody ? mBox2dBody->GetAngularVelocity() * Mathf::Rad2Deg : mAngularVelocity;
}

void Rigidbody2D::angularVelocity(float degreesPerSecond) {
    mAngularVelocity = degreesPerSecond;
    if (mBody) mBox2dBody->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    if (mBody) {
        const b2Vec2 p = mBox2dBody->GetPosition();
        return {p.x, p.y};
    }
    return attached() ? Vector2(transform().position()) : Vector2{};
}

void Rigidbody2D::position(Vector2 p) {
    if (!attached()) return;
    // The move is 2D: the object's depth is carried over unchanged.
    const float z = transform().position().z;
    transform().position({p.x, p.y, z});
    // position() reads the Box2D body, so it must follow the transform now, not at the next step.
    if (mBody) mWorld->SyncBody(*mBody);
}

float Rigidbody2D::rotation() const {
    if (mBody) return mBox2dBody->GetAngle() * Mathf::Rad2Deg;
    return attached() ? transform().eulerAngles().z : 0.0f;
}

void Rigidbody2D::MovePosition(Vector2 target) {
    if (mType == RigidbodyType2D::Static) {
        position(target);
        return;
    }
    // Nothing moves yet; a second call before the step just overwrites the target.
    mHasMove = true;
    mMoveTarget = target;
    mWorld->QueueMove(this);
}

void Rigidbody2D::simulated(bool on) {
    if (mSimulated == on) return;
    mSimulated = on;
    mWorld->SimulatedChanged(this);
}

void Rigidbody2D::gravityScale(float scale) {
    mGravityScale = scale;
    if (mBody) mBox2dBody->SetGravityScale(scale);
}

void Rigidbody2D::angularDrag(float drag) {
    mAngularDrag = drag;
    if (mBody) mBox2dBody->SetAngularDamping(drag);
}

void Rigidbody2D::freezeRotation(bool freeze) {
    mFreezeRotation = freeze;
    if (mBody) mBox2dBody->SetFixedRotation(freeze);
}

} // namespace engine
