#pragma once
// The engine system behind Physics2D, Rigidbody2D and the colliders: one Box2D world, stepped in
// the fixed step, that mirrors scene objects into bodies and reports contacts after each step.
// Engine side only; game code uses Physics2D and the components. Box2D stays in the sources.
//
// Mirroring, per step: components added since the last step get their bodies; the objects noted as
// changed (GameObject::NoteChange) and their descendants are looked at again: moved ones are
// teleported (their shapes rebuilt when the scale changed), inactive or destroyed ones switched
// off, layer changes applied; collider switches and bodies that stopped or started being
// simulated are applied. After the step, moving bodies write their pose back into their
// transforms, then the reports are delivered. Reports are gathered as Box2D updates each contact
// within the step (BeginContact, PreSolve, EndContact), once per contact and step; the contacts of
// sleeping bodies, which Box2D does not update, are walked after it. Line casts are answered from
// PhysicsGrid, which follows every move of a shape.
//
// Static colliders (objects with colliders and no Rigidbody2D: a level's walls, doors, items,
// traps) have no Box2D body each. Their shapes are fixtures, placed in world space, on one shared
// static body per chunk of kChunkCells x kChunkCells cells, the chunk the object stood in when it
// joined the world: Box2D walks every body several times a step, and sizes each step's island for
// all of them (beyond its 100 KB stack that is a heap allocation every step), so a level's
// thousands of walls would cost every step. Chunks of 16 x 16 make 16 bodies of a 64 x 64 level
// and 64 of a 128 x 128 one, each with at most a few hundred fixtures: short lists for Box2D to
// search when a pair of shapes starts touching (the body's contacts) and when a fixture goes.
// Each fixture's user data is its collider, whose record (Collider2D::mBody) is its object's;
// contacts, reports, filtering and queries go through those, as for a body of its own. A moved
// static collider has its shape rewritten in place (its contacts carry on, as a moved body's
// do); switching its object off filters its fixture out of every contact, as a disabled
// collider's is; a destroyed object's fixtures leave contacts and queries at once and Box2D
// before the next step (RetireFixture). An object that gets a Rigidbody2D moves its shapes onto
// a body of its own.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Pool.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsGrid.h"
#include "engine/physics/RaycastHit2D.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class Behaviour;
class Collider2D;
struct Collision2D;
class Engine;
class Rigidbody2D;
struct StaticChunk;

// The world's record of one scene object that has colliders or a rigid body: a Box2D body of its
// own, or (static colliders) its fixtures on the shared body of a chunk.
struct PhysicsBody {
    struct Slot {
        Collider2D* collider;
        b2Fixture* fixture;
        std::uint32_t gridId;
    };
    // Read for every contact report: first, together.
    GameObject* object = nullptr;
    // The behaviours of the object, as of listenersVersion (its componentsVersion); reports go to them.
    // (From the pools: a monster's first report in a steady frame allocates nothing.)
    std::vector<Behaviour*, PoolAllocator<Behaviour*>> listeners;
    std::uint32_t listenersVersion = 0xFFFFFFFFu;
    int layer = 0;
    // Read for every moving body after each step: next, together.
    b2Body* body = nullptr; // its own, or its chunk's shared body
    std::vector<Slot, PoolAllocator<Slot>> colliders;
    // Simulation poses of the last two steps (interpolation); a shared record's shapes stand at curPos.
    Vector2 prevPos, curPos;
    float prevAngle = 0, curAngle = 0;
    bool moved = false;               // MovePosition gave it a velocity for this step
    bool asleep = false;              // its body slept when the last step ended
    bool showingInterpolated = false; // the transform holds an interpolated pose
    bool switchedOff = false;         // shared: its object is inactive or destroyed (filtered out)
    bool dirty = false;               // waiting in the world's list of bodies to sync
    std::uint64_t seenStamp = 0;      // newest transform stamp the world has taken
    Vector2 restoreVelocity;
    Rigidbody2D* rigidbody = nullptr;
    StaticChunk* chunk = nullptr; // the chunk whose body it shares; null with a body of its own
    Vector2 scale{1, 1};          // the object's scale the shapes were built with
    std::size_t index = 0;
    int movingIndex = -1;
    int kinematicIndex = -1;

    // A level makes thousands at once: they come from the pools, next to each other.
    static void* operator new(std::size_t size) {
        return size == sizeof(PhysicsBody) ? PoolAllocator<PhysicsBody>().allocate(1) : ::operator new(size);
    }
    static void operator delete(void* p, std::size_t size) {
        if (size == sizeof(PhysicsBody))
            PoolAllocator<PhysicsBody>().deallocate(static_cast<PhysicsBody*>(p), 1);
        else
            ::operator delete(p);
    }
};

// A chunk of the level and the static body its static colliders share.
struct StaticChunk {
    b2Body* body = nullptr;
    std::uint64_t key = 0;
    int records = 0; // the records on it; the body goes with the last
    int retired = 0; // fixtures of gone colliders still on the body (PhysicsWorld::RetireFixture)
};

class PhysicsWorld final : public EngineSystem {
public:
    // The side of a chunk of static colliders, in cells (world units).
    static constexpr int kChunkCells = 16;

    // One engine's world (Engine::physics), made and added to its systems on first use.
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void PreFrame() override;
    void FixedStep(float fixedDeltaTime) override;
    void PostUpdate(float deltaTime) override;
    void ObjectRemoved(GameObject& obj) override;

    // Components tell the world about themselves.
    void Add(Collider2D* c);
    void Add(Rigidbody2D* rb);
    void Remove(Collider2D* c);
    void Remove(Rigidbody2D* rb);
    void RebuildShape(Collider2D* c);
    void QueueEnabledChange(Collider2D* c);
    // A MovePosition for the next step.
    void QueueMove(Rigidbody2D* rb);
    void ApplyBodyType(Rigidbody2D* rb);

    int Linecast(Vector2 start, Vector2 end, unsigned layerMask, RaycastHit2D* results, int capacity);
    Collider2D* OverlapPoint(Vector2 point, unsigned layerMask);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    Vector2 gravity() const;
    void gravity(Vector2 g);
    bool queriesHitTriggers() const { return mHitTriggers; }
    void queriesHitTriggers(bool on) { mHitTriggers = on; }

    // Bodies for components added since the last step.
    void Flush();
    // Scene to world now: for the objects noted as changed, or for one body.
    void SyncTransforms();
    void SyncBody(PhysicsBody& rec);
    // Sync this body at the next step.
    void Touch(PhysicsBody& rec);
    void SimulatedChanged(Rigidbody2D* rb);

    // Whether reports about this collider are delivered now (enabled, simulated, object alive and active).
    static bool Reporting(const Collider2D& c);

    // Records: objects in the world.
    std::size_t BodyCount() const { return mBodies.size(); }
    // Shared bodies of static colliders.
    std::size_t ChunkCount() const { return mChunks.size(); }
    // Box2D bodies: the shared ones and those of their own.
    std::size_t BodiesInWorld() const;
    b2World& world() { return *mWorld; }

    // Room for `contacts` touching pairs at once beyond those there are (a level when it starts:
    // four for every body that can move). Box2D draws contacts from its own block allocator, which
    // grows by a chunk the first time the pairs outnumber every earlier count, in the middle of a
    // step; the next step makes that many pairs out of sight and drops them, which leaves their
    // blocks (and room in the broad phase's pair and move lists) for the level's crowds. The world
    // keeps the room: asking for no more than before does nothing.
    void ReserveContacts(int contacts);
    // The room made so far.
    int ReservedContacts() const { return mContactsReserved; }
    // No more room than this is made at once (15 MB of Box2D's memory).
    static constexpr int kMostContacts = 1 << 16;
    // Box2D's contacts now: the pairs of shapes whose bounds overlap.
    std::size_t ContactsInWorld() const;

private:
    struct Listener;
    struct Filter;
    // A report to deliver after the step. Gathered while Box2D updates each contact within the step
    // (the contact, its fixtures and bodies are at hand then); the records are not read before
    // delivery: a shared body holds many objects, so a record is found through its collider, which
    // delivery reads anyway (PhysicsWorld::Reporting).
    struct Report {
        enum class Kind : std::uint8_t { Enter, Stay, Trigger } kind;
        Collider2D* a; // null: a stay whose contact ended later in the step
        Collider2D* b;
        Vector2 point;
        Vector2 velocity; // a's velocity less b's
    };
    // What the step has reported of a contact so far, found by the contact's address (open
    // addressing, linear probing; a slot belongs to the step whose stamp it holds).
    struct ContactSlot {
        const b2Contact* contact = nullptr;
        std::uint32_t stamp = 0;
        std::int32_t stay = -1; // its entry in mStays; -1 once it began in this step (no stay)
    };
    struct FixturePair {
        b2Fixture* a;
        b2Fixture* b;
        bool operator<(const FixturePair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const FixturePair& o) const = default;
    };

    PhysicsBody* RecordFor(GameObject& obj, bool ownBody);
    void MakeOwnBody(PhysicsBody& rec, bool enabled);
    void JoinChunk(PhysicsBody& rec);
    void LeaveChunk(PhysicsBody& rec);
    void Unshare(PhysicsBody& rec);
    void ReshapeInPlace(PhysicsBody& rec);
    void Refilter(PhysicsBody& rec);
    void AttachBody(Rigidbody2D* rb);
    void AttachCollider(Collider2D* c);
    PhysicsBody::Slot* SlotOf(Collider2D* c);
    void DestroyRecord(PhysicsBody* rec);
    void CreateFixture(PhysicsBody& rec, PhysicsBody::Slot& slot);
    void DestroyFixture(PhysicsBody::Slot& slot);
    void RetireFixture(PhysicsBody& rec, PhysicsBody::Slot& slot);
    void DestroyRetired();
    void RebuildAll(PhysicsBody& rec);
    void UpdateMoving(PhysicsBody& rec);
    // Asked several times a report: the list is gathered again only when the components changed.
    const std::vector<Behaviour*, PoolAllocator<Behaviour*>>& Listeners(PhysicsBody& rec);
    void GatherListeners(PhysicsBody& rec);
    void ApplyRigidbody(PhysicsBody& rec);
    void DetachRigidbody(PhysicsBody& rec);
    void ApplyEnableQueue();
    void SyncChanged();
    void SyncTree(GameObject& obj);
    void WakeAround(PhysicsBody& rec);
    void WriteTransform(PhysicsBody& rec, Vector2 pos, float angle, bool writeAngle, bool noted);
    void Teleported(PhysicsBody& rec);
    void ForgetPairs(const b2Fixture* f);
    void UpdateKinematicTriggers();
    ContactSlot& SlotFor(const b2Contact* c, bool& fresh);
    ContactSlot* FindSlot(const b2Contact* c);
    Report ReportOf(b2Contact* c, Report::Kind kind) const;
    void Stay(b2Contact* c, ContactSlot& slot);
    void Deliver();
    void DeliverOne(const Report& r, Collision2D& col);
    // True when a handler ran.
    bool DeliverTo(Collider2D* self, Collider2D* other, const Report& r, bool swapped, bool recheck,
                   Collision2D& col);
    void OnBegin(b2Contact* c);
    void OnTouching(b2Contact* c);
    void OnEnd(b2Contact* c);
    void ReportResting(PhysicsBody& rec);
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
    bool Accept(b2Fixture* f, unsigned layerMask) const;
    void MoveInGrid(PhysicsBody& rec);
    void MakeReservedContacts();

    std::unique_ptr<b2World> mWorld;
    std::unique_ptr<Listener> mListener;
    std::unique_ptr<Filter> mFilter;
    PhysicsGrid mGrid;
    std::vector<std::unique_ptr<PhysicsBody>> mBodies;
    std::unordered_map<std::uint64_t, StaticChunk> mChunks; // nodes stay put: records point at them
    std::vector<StaticChunk*> mRetiring;                    // chunks with retired fixtures
    std::vector<PhysicsBody*> mMoving;                      // bodies with a non-static rigid body
    std::vector<PhysicsBody*> mKinematic;                   // the kinematic ones among them
    std::vector<Collider2D*> mPendingColliders;
    std::vector<Rigidbody2D*> mPendingBodies;
    std::vector<Rigidbody2D*> mMoves; // given a MovePosition since the last step
    std::vector<Collider2D*> mEnableQueue;
    std::vector<GameObject*> mChanged;
    std::vector<PhysicsBody*> mDirty;
    // The step's reports: contacts that began and triggers entered, in the order they happened,
    // then the touching solid contacts that carried on.
    std::vector<Report> mEvents, mStays;
    std::vector<ContactSlot> mContactSlots; // a power of two, at most half of them taken
    std::size_t mContactSlotsUsed = 0;
    std::uint32_t mContactStamp = 0;
    bool mStepping = false; // inside Box2D's step: contact callbacks are this step's
    std::vector<FixturePair> mKinematicPairs, mPairScratch;
    Engine& mEngine;
    std::array<std::uint32_t, 32> mMatrix;
    bool mHitTriggers = true;
    std::uint32_t mNextSerial = 0;
    int mContactsToReserve = 0; // asked for, made at the next step
    int mContactsReserved = 0;
};

} // namespace engine
