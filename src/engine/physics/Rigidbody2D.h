#pragma once
// A 2D rigid body: makes its object move under the physics world. The object's colliders become the
// body's shapes; without a rigid body a collider is static.
//
// Template attributes (all optional):
//   <Rigidbody2D bodyType="Dynamic|Kinematic|Static" gravityScale="1" angularDrag="0.05"
//                freezeRotation="false" interpolate="false" simulated="true"/>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

struct PhysicsBody;
class PhysicsWorld;

enum class RigidbodyType2D {
    Dynamic,   // moved by velocity, forces and contacts; stopped by walls
    Kinematic, // moved only by its velocity or MovePosition; pushes dynamic bodies, never pushed
    Static,    // does not move
};

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;
    const char* TypeName() const override { return "Rigidbody2D"; }

    RigidbodyType2D bodyType() const { return mType; }
    void bodyType(RigidbodyType2D type);

    // World units per second.
    Vector2 velocity() const;
    void velocity(Vector2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void angularVelocity(float degreesPerSecond);

    // The body's pose in the simulation (the transform may show an interpolated pose while drawing).
    Vector2 position() const;
    // Teleports the body and its object.
    void position(Vector2 p);
    float rotation() const; // degrees

    // Moves the body to `target` during the next physics step, through the simulation: colliders on
    // the way stop it (for a dynamic body), and the velocity it had before is restored after the step.
    // The last request before a step wins. A static body is teleported at once.
    void MovePosition(Vector2 target);

    float gravityScale() const { return mGravityScale; }
    void gravityScale(float scale);
    float angularDrag() const { return mAngularDrag; }
    void angularDrag(float drag);
    bool freezeRotation() const { return mFreezeRotation; }
    void freezeRotation(bool freeze);
    // When on, the object's transform shows the pose interpolated between the last two physics steps
    // (by Time::fixedAlpha) from the end of the Update hooks until the next frame starts; position()
    // always reads the simulation.
    bool interpolate() const { return mInterpolate; }
    void interpolate(bool on) { mInterpolate = on; }
    // A body that is not simulated takes no part in the world: no contacts, no reports, not found by
    // queries. Reports and queries see a change at once; the world at the next step.
    bool simulated() const { return mSimulated; }
    void simulated(bool on);

private:
    friend class PhysicsWorld;
    PhysicsBody* mBody = nullptr;
    b2Body* mBox2dBody = nullptr; // mBody's body (stable while attached): read by every get and set
    RigidbodyType2D mType = RigidbodyType2D::Dynamic;
    Vector2 mVelocity;
    float mAngularVelocity = 0;
    float mGravityScale = 1;
    float mAngularDrag = 0.05f;
    bool mFreezeRotation = false;
    bool mInterpolate = false;
    bool mSimulated = true;
    bool mHasMove = false;
    bool mMoveQueued = false; // in the world's list of moves
    Vector2 mMoveTarget;
    bool mPending = false; // waiting for the world to take it
    // The world of the engine it was made in; it leaves that one, whichever engine is current then.
    PhysicsWorld* mWorld;
};

} // namespace engine
