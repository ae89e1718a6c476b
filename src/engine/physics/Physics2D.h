#pragma once
// The 2D physics world as the game sees it: line casts, point queries, the layer collision matrix
// and world settings. One world unit is one tile; there is no gravity unless set (top-down game).
//
// The world steps once per fixed step, after the FixedUpdate hooks. Contacts found during a step
// are reported after it, to the enabled behaviours of both objects:
//   OnCollisionEnter2D  the step in which two solid colliders start touching
//   OnCollisionStay2D   every later step in which they still touch
//   OnTriggerEnter2D    the step in which a collider starts to overlap a trigger (either side)
// Reports go to the behaviours that are active and enabled. Reports about a collider that is
// disabled, whose body is not simulated, or whose object is inactive or destroyed are dropped,
// also when that happens while earlier reports are handled. Handlers may destroy objects, set
// velocities, switch colliders and add bodies. relativeVelocity is the receiver's velocity less
// the other's.
//
// Queries (Linecast, OverlapPoint, PickObject) see every collider added so far, at the pose the
// world had after the last step, or after the last move of its object's transform that the world
// has taken (at each step, or SyncTransforms). Enabled flags, activity, destruction and layers are
// read as they are at the moment of the query. Triggers are hit unless queriesHitTriggers is off:
// the probes of the actors must see items whatever their collider (a key may be a trigger), and a
// generator's release test counts anything in the way.
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class GameObject;

class Physics2D {
public:
    static constexpr unsigned AllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr unsigned DefaultRaycastLayers = ~(1u << 2);

    // Casts the segment from start to end against the colliders on the layers in layerMask and writes
    // up to `capacity` hits into `results`, nearest first; returns how many. A collider that contains
    // the start is a hit at distance 0 (its point is the start, its normal points back along the
    // line). Nothing is allocated.
    static int Linecast(Vector2 start, Vector2 end, unsigned layerMask, RaycastHit2D* results, int capacity);
    // The nearest hit on the default layers (or on layerMask); false when nothing is in the way.
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, unsigned layerMask = DefaultRaycastLayers);

    // A collider on those layers that contains the point: the one whose object has the lowest z
    // (nearest a camera looking down the z axis), the first made on a tie; null when none.
    static Collider2D* OverlapPoint(Vector2 point, unsigned layerMask = DefaultRaycastLayers);
    // The object under a world point, as the camera sees it (OverlapPoint on the default layers).
    static GameObject* PickObject(Vector2 worldPoint);

    // Whether colliders on layers a and b touch each other (both ways). Takes effect at the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    static Vector2 gravity();
    static void gravity(Vector2 g);
    static bool queriesHitTriggers();
    static void queriesHitTriggers(bool on);

    // Takes every transform moved since the last step into the world now (queries right after a
    // teleport).
    static void SyncTransforms();
};

// Registers Rigidbody2D, BoxCollider2D and CircleCollider2D for object templates.
void RegisterPhysicsComponents();

} // namespace engine
