#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kFriction = 0.4f;
constexpr float kMinExtent = 0.0005f; // smallest half-size or radius a shape is built with
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(const b2Vec2& v) { return {v.x, v.y}; }

// (Box2D 2.4 reads user data through non-const accessors only.)
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

int ClampLayer(int layer) { return layer >= 0 && layer < 32 ? layer : 0; }

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Dynamic:
        return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        break;
    }
    return b2_staticBody;
}

// Trigger contacts have no manifold: the middle of the overlap of the two shapes' boxes will do.
Vector2 OverlapCentre(const b2Fixture* fa, const b2Fixture* fb) {
    b2AABB a, b;
    fa->GetShape()->ComputeAABB(&a, fa->GetBody()->GetTransform(), 0);
    fb->GetShape()->ComputeAABB(&b, fb->GetBody()->GetTransform(), 0);
    const b2Vec2 lo = b2Max(a.lowerBound, b.lowerBound);
    const b2Vec2 hi = b2Min(a.upperBound, b.upperBound);
    return {(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
}

// Where two touching shapes meet: half way between their surfaces at each manifold point (as
// b2WorldManifold places them), the mean of the points when there are two.
Vector2 ContactPoint(b2Contact* c) {
    const b2Manifold& m = *c->GetManifold();
    const b2Fixture* fa = c->GetFixtureA();
    const b2Fixture* fb = c->GetFixtureB();
    if (m.pointCount <= 0) return OverlapCentre(fa, fb);
    const b2Transform& xfA = fa->GetBody()->GetTransform();
    const b2Transform& xfB = fb->GetBody()->GetTransform();
    const float rA = fa->GetShape()->m_radius, rB = fb->GetShape()->m_radius;
    if (m.type == b2Manifold::e_circles) {
        const b2Vec2 pA = b2Mul(xfA, m.localPoint), pB = b2Mul(xfB, m.points[0].localPoint);
        b2Vec2 normal(1.0f, 0.0f);
        if (b2DistanceSquared(pA, pB) > b2_epsilon * b2_epsilon) {
            normal = pB - pA;
            normal.Normalize();
        }
        return V2(0.5f * (pA + pB) + (0.5f * (rA - rB)) * normal);
    }
    // A face of one shape (its plane) and the other's points clipped against it.
    const bool faceA = m.type == b2Manifold::e_faceA;
    const b2Transform& xfFace = faceA ? xfA : xfB;
    const b2Transform& xfPoints = faceA ? xfB : xfA;
    const float rFace = faceA ? rA : rB, rPoints = faceA ? rB : rA;
    const b2Vec2 normal = b2Mul(xfFace.q, m.localNormal);
    const b2Vec2 plane = b2Mul(xfFace, m.localPoint);
    b2Vec2 sum(0.0f, 0.0f);
    for (int i = 0; i < m.pointCount; ++i) {
        const b2Vec2 clip = b2Mul(xfPoints, m.points[i].localPoint);
        sum += clip + (0.5f * (rFace - b2Dot(clip - plane, normal) - rPoints)) * normal;
    }
    return m.pointCount == 1 ? V2(sum) : V2(0.5f * sum);
}

} // namespace

struct PhysicsWorld::Listener final : b2ContactListener {
    explicit Listener(PhysicsWorld* w) : world(w) {}
    void BeginContact(b2Contact* c) override { world->OnBegin(c); }
    void EndContact(b2Contact* c) override { world->OnEnd(c); }
    void PreSolve(b2Contact* c, const b2Manifold*) override { world->OnTouching(c); }
    PhysicsWorld* world;
};

struct PhysicsWorld::Filter final : b2ContactFilter {
    explicit Filter(const PhysicsWorld* w) : world(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world->ShouldCollide(a, b); }
    const PhysicsWorld* world;
};

inline const std::vector<Behaviour*, PoolAllocator<Behaviour*>>& PhysicsWorld::Listeners(PhysicsBody& rec) {
    if (rec.listenersVersion != rec.object->componentsVersion()) [[unlikely]]
        GatherListeners(rec);
    return rec.listeners;
}

PhysicsWorld& Engine::MakePhysics() { return *(mPhysics = &Service<PhysicsWorld>()); }

PhysicsWorld::PhysicsWorld(Engine& engine) : mEngine(engine) {
    mMatrix.fill(0xFFFFFFFFu);
    mWorld = std::make_unique<b2World>(b2Vec2(0, 0));
    mListener = std::make_unique<Listener>(this);
    mFilter = std::make_unique<Filter>(this);
    mWorld->SetContactListener(mListener.get());
    mWorld->SetContactFilter(mFilter.get());
    // A busy step's worth of room from the start, so that a level's first crowded steps do not
    // grow these lists in the middle of play.
    constexpr std::size_t kRoom = 512;
    mEvents.reserve(kRoom);
    mStays.reserve(kRoom);
    mContactSlots.resize(4 * kRoom);
    mEnableQueue.reserve(kRoom);
    mMoves.reserve(kRoom);
    mChanged.reserve(kRoom);
    mDirty.reserve(kRoom);
    mKinematicPairs.reserve(kRoom);
    mPairScratch.reserve(kRoom);
}

PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::BodiesInWorld() const { return static_cast<std::size_t>(mWorld->GetBodyCount()); }

// ---- components -------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider2D* c) {
    c->mSerial = ++mNextSerial;
    c->mPending = true;
    mPendingColliders.push_back(c);
}

void PhysicsWorld::Add(Rigidbody2D* rb) {
    rb->mPending = true;
    mPendingBodies.push_back(rb);
}

void PhysicsWorld::Remove(Collider2D* c) {
    if (c->mPending) {
        std::erase(mPendingColliders, c);
        c->mPending = false;
    }
    if (c->mEnableQueued) {
        std::erase(mEnableQueue, c);
        c->mEnableQueued = false;
    }
    PhysicsBody* rec = c->mBody;
    if (!rec) return;
    for (auto it = rec->colliders.begin(); it != rec->colliders.end(); ++it)
        if (it->collider == c) {
            RetireFixture(*rec, *it);
            rec->colliders.erase(it);
            break;
        }
    c->mBody = nullptr;
    if (rec->colliders.empty() && !rec->rigidbody) DestroyRecord(rec);
}

void PhysicsWorld::Remove(Rigidbody2D* rb) {
    if (rb->mPending) {
        std::erase(mPendingBodies, rb);
        rb->mPending = false;
    }
    if (rb->mMoveQueued) {
        std::erase(mMoves, rb);
        rb->mMoveQueued = false;
    }
    PhysicsBody* rec = rb->mBody;
    if (!rec) return;
    DetachRigidbody(*rec);
    if (rec->colliders.empty()) {
        DestroyRecord(rec);
        return;
    }
    // The colliders stay behind as a static body.
    rec->body->SetType(b2_staticBody);
    UpdateMoving(*rec);
}

PhysicsBody::Slot* PhysicsWorld::SlotOf(Collider2D* c) {
    if (!c->mBody) return nullptr;
    for (auto& s : c->mBody->colliders)
        if (s.collider == c) return &s;
    return nullptr;
}

void PhysicsWorld::RebuildShape(Collider2D* c) {
    PhysicsBody::Slot* slot = SlotOf(c);
    if (!slot) return;
    PhysicsBody& rec = *c->mBody;
    WakeAround(rec);
    DestroyFixture(*slot);
    CreateFixture(rec, *slot);
    WakeAround(rec);
}

void PhysicsWorld::QueueMove(Rigidbody2D* rb) {
    if (rb->mMoveQueued) return;
    rb->mMoveQueued = true;
    mMoves.push_back(rb);
}

void PhysicsWorld::QueueEnabledChange(Collider2D* c) {
    if (PhysicsBody::Slot* s = SlotOf(c); s && s->fixture) mGrid.SetEnabled(s->gridId, c->mEnabled);
    if (c->mEnableQueued || !c->mBody) return;
    c->mEnableQueued = true;
    mEnableQueue.push_back(c);
}

void PhysicsWorld::ApplyBodyType(Rigidbody2D* rb) {
    PhysicsBody* rec = rb->mBody;
    if (!rec) return;
    const b2BodyType type = ToB2(rb->mType);
    if (rec->body->GetType() != type) {
        rec->body->SetType(type);
        WakeAround(*rec);
    }
    UpdateMoving(*rec);
}

void PhysicsWorld::Flush() {
    if (mPendingBodies.empty() && mPendingColliders.empty()) return;
    // Rigid bodies first, so that each body has its type before its shapes join it.
    std::vector<Rigidbody2D*> bodies;
    bodies.swap(mPendingBodies);
    for (Rigidbody2D* rb : bodies) {
        if (!rb->attached()) {
            mPendingBodies.push_back(rb);
            continue;
        }
        rb->mPending = false;
        AttachBody(rb);
    }
    std::vector<Collider2D*> colliders;
    colliders.swap(mPendingColliders);
    for (Collider2D* c : colliders) {
        if (!c->attached()) {
            mPendingColliders.push_back(c);
            continue;
        }
        c->mPending = false;
        AttachCollider(c);
    }
}

void PhysicsWorld::AttachBody(Rigidbody2D* rb) {
    GameObject& go = rb->gameObject();
    PhysicsBody* rec = RecordFor(go, true);
    if (rec->rigidbody) {
        Debug::LogWarning(go.name() + " has more than one Rigidbody2D; only the first one moves it");
        return;
    }
    if (rec->chunk) Unshare(*rec); // its static colliders start to move with it
    rec->rigidbody = rb;
    rb->mBody = rec;
    rb->mBox2dBody = rec->body;
    ApplyRigidbody(*rec);
    // Switched off before the world took it in: its body takes no part from the first step.
    if (!rb->mSimulated && rec->body->IsEnabled()) rec->body->SetEnabled(false);
}

void PhysicsWorld::AttachCollider(Collider2D* c) {
    PhysicsBody* rec = RecordFor(c->gameObject(), false);
    c->mBody = rec;
    c->mAppliedEnabled = c->mEnabled;
    c->mBodySimulated = !rec->rigidbody || rec->rigidbody->mSimulated;
    rec->colliders.push_back({c, nullptr, 0});
    CreateFixture(*rec, rec->colliders.back());
    WakeAround(*rec);
}

// ---- bodies and shapes ------------------------------------------------------------------------

// The rigid body leaves its record; it keeps the body's last velocity to read from now on.
void PhysicsWorld::DetachRigidbody(PhysicsBody& rec) {
    Rigidbody2D* rb = rec.rigidbody;
    rb->mVelocity = V2(rec.body->GetLinearVelocity());
    rb->mBody = nullptr;
    rb->mBox2dBody = nullptr;
    rec.rigidbody = nullptr;
}

PhysicsBody* PhysicsWorld::RecordFor(GameObject& obj, bool ownBody) {
    if (obj.mPhysicsBody) return obj.mPhysicsBody;
    auto rec = std::make_unique<PhysicsBody>();
    rec->object = &obj;
    const Transform& t = obj.transform();
    const Vector3 p = t.position();
    const Vector3 s = t.lossyScale();
    const float angle = t.eulerAngles().z * Mathf::Deg2Rad;
    rec->scale = {s.x, s.y};
    rec->layer = ClampLayer(obj.layer());
    rec->seenStamp = t.worldChangeStamp();
    rec->prevPos = rec->curPos = {p.x, p.y};
    rec->prevAngle = rec->curAngle = angle;
    const bool active = !obj.destroyed() && obj.activeInHierarchy();
    if (ownBody) {
        MakeOwnBody(*rec, active);
    } else {
        JoinChunk(*rec);
        rec->switchedOff = !active;
    }
    rec->index = mBodies.size();
    PhysicsBody* raw = rec.get();
    obj.mPhysicsBody = raw;
    mBodies.push_back(std::move(rec));
    return raw;
}

void PhysicsWorld::MakeOwnBody(PhysicsBody& rec, bool enabled) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = B2(rec.curPos);
    def.angle = rec.curAngle;
    def.enabled = enabled;
    rec.body = mWorld->CreateBody(&def);
    rec.chunk = nullptr;
    rec.switchedOff = false;
}

namespace {
// The chunk of a place: cells are centred on whole coordinates, so a chunk's first cell starts half
// a unit before its first whole coordinate. Places out of all reason share one chunk.
std::uint64_t ChunkKey(Vector2 p) {
    auto index = [](float v) -> std::int32_t {
        const float k = std::floor((v + 0.5f) / float(PhysicsWorld::kChunkCells));
        return k > -1.0e9f && k < 1.0e9f ? static_cast<std::int32_t>(k) : 0; // also NaN
    };
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(index(p.x))) << 32) |
           static_cast<std::uint32_t>(index(p.y));
}
} // namespace

void PhysicsWorld::JoinChunk(PhysicsBody& rec) {
    const std::uint64_t key = ChunkKey(rec.curPos);
    StaticChunk& chunk = mChunks[key];
    if (!chunk.body) {
        // At the origin, unturned: its fixtures' shapes are in world space, placed as a body of
        // their own would place them.
        b2BodyDef def;
        def.type = b2_staticBody;
        chunk.body = mWorld->CreateBody(&def);
        chunk.key = key;
    }
    ++chunk.records;
    rec.chunk = &chunk;
    rec.body = chunk.body;
}

// Its fixtures are gone or retired by now. The last record takes the body, and the retired fixtures
// with it, in one pass.
void PhysicsWorld::LeaveChunk(PhysicsBody& rec) {
    StaticChunk* chunk = rec.chunk;
    rec.chunk = nullptr;
    rec.body = nullptr;
    if (--chunk->records > 0) return;
    if (chunk->retired > 0) std::erase(mRetiring, chunk);
    mWorld->DestroyBody(chunk->body);
    mChunks.erase(chunk->key);
}

// A shared fixture leaves every contact and query at once, and Box2D later. Box2D finds a fixture
// to destroy by walking its body's list from the newest; a level's objects go oldest first, so
// destroying them there and then would walk the whole chunk for each. Retired fixtures go at the
// next step or frame, all of a chunk in one walk of its list, or with the chunk's body when its
// last object went.
void PhysicsWorld::RetireFixture(PhysicsBody& rec, PhysicsBody::Slot& slot) {
    if (!rec.chunk) {
        DestroyFixture(slot);
        return;
    }
    if (!slot.fixture) return;
    ForgetPairs(slot.fixture);
    mGrid.Remove(slot.gridId);
    slot.fixture->GetUserData().pointer = 0; // no collider: filtered out of everything (ColliderOf)
    slot.fixture = nullptr;
    if (rec.chunk->retired++ == 0) mRetiring.push_back(rec.chunk);
}

void PhysicsWorld::DestroyRetired() {
    for (StaticChunk* chunk : mRetiring) {
        // Oldest retired first along the list: each Box2D search stops at the first fixture left.
        for (b2Fixture* f = chunk->body->GetFixtureList(); f && chunk->retired > 0;) {
            b2Fixture* next = f->GetNext();
            if (!f->GetUserData().pointer) {
                chunk->body->DestroyFixture(f);
                --chunk->retired;
            }
            f = next;
        }
        chunk->retired = 0;
    }
    mRetiring.clear();
}

// Onto a body of its own, where the shared record stands, switched off as it was.
void PhysicsWorld::Unshare(PhysicsBody& rec) {
    for (auto& s : rec.colliders)
        DestroyFixture(s);
    const bool enabled = !rec.switchedOff;
    LeaveChunk(rec);
    MakeOwnBody(rec, enabled);
    for (auto& s : rec.colliders)
        CreateFixture(rec, s);
}

void PhysicsWorld::DestroyRecord(PhysicsBody* rec) {
    for (auto& s : rec->colliders) {
        if (rec->chunk) {
            RetireFixture(*rec, s); // one by one: the chunk's other objects stay
        } else {
            ForgetPairs(s.fixture);
            if (s.fixture) mGrid.Remove(s.gridId);
        }
        Collider2D* c = s.collider;
        c->mBody = nullptr;
        if (c->mEnableQueued) {
            std::erase(mEnableQueue, c);
            c->mEnableQueued = false;
        }
    }
    rec->colliders.clear();
    if (rec->dirty) std::erase(mDirty, rec);
    if (rec->rigidbody) DetachRigidbody(*rec);
    UpdateMoving(*rec);
    if (rec->chunk)
        LeaveChunk(*rec);
    else
        mWorld->DestroyBody(rec->body);
    rec->object->mPhysicsBody = nullptr;
    const std::size_t i = rec->index;
    if (i + 1 != mBodies.size()) {
        mBodies[i] = std::move(mBodies.back());
        mBodies[i]->index = i;
    }
    mBodies.pop_back(); // frees rec
}

namespace {
// The collider's shape in its body's space: the object's scale applied, and on a shared body (at
// the origin, unturned) placed and turned as the object stands.
const b2Shape* PlaceShape(const PhysicsBody& rec, const Collider2D::Shape& s, b2PolygonShape& box,
                          b2CircleShape& circle) {
    const Vector2 sc = rec.scale;
    b2Vec2 centre(s.offset.x * sc.x, s.offset.y * sc.y);
    float angle = 0;
    if (rec.chunk) {
        b2Transform xf;
        xf.Set(B2(rec.curPos), rec.curAngle);
        centre = b2Mul(xf, centre);
        angle = rec.curAngle;
    }
    if (s.kind == Collider2D::Shape::Kind::Circle) {
        circle.m_p = centre;
        circle.m_radius =
            std::max(std::fabs(s.radius) * std::max(std::fabs(sc.x), std::fabs(sc.y)), kMinExtent);
        return &circle;
    }
    box.SetAsBox(std::max(std::fabs(s.size.x * sc.x) * 0.5f, kMinExtent),
                 std::max(std::fabs(s.size.y * sc.y) * 0.5f, kMinExtent), centre, angle);
    return &box;
}
} // namespace

void PhysicsWorld::CreateFixture(PhysicsBody& rec, PhysicsBody::Slot& slot) {
    Collider2D* c = slot.collider;
    const Collider2D::Shape s = c->shape();
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = kFriction;
    fd.restitution = 0;
    fd.isSensor = c->mIsTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    b2PolygonShape box;
    b2CircleShape circle;
    fd.shape = PlaceShape(rec, s, box, circle);
    slot.fixture = rec.body->CreateFixture(&fd);
    slot.gridId = mGrid.Add(slot.fixture, c, rec.rigidbody);
}

void PhysicsWorld::DestroyFixture(PhysicsBody::Slot& slot) {
    if (!slot.fixture) return;
    ForgetPairs(slot.fixture);
    mGrid.Remove(slot.gridId);
    slot.fixture->GetBody()->DestroyFixture(slot.fixture);
    slot.fixture = nullptr;
}

void PhysicsWorld::RebuildAll(PhysicsBody& rec) {
    for (auto& s : rec.colliders) {
        DestroyFixture(s);
        CreateFixture(rec, s);
    }
}

// A shared record moved or turned: its shapes are rewritten where they are, so that their
// contacts carry on as a moved body's do, and the chunk's body takes the new bounds into the
// broad phase (Box2D updates one fixture's bounds only through its body).
void PhysicsWorld::ReshapeInPlace(PhysicsBody& rec) {
    bool any = false;
    for (auto& s : rec.colliders) {
        if (!s.fixture) continue;
        b2PolygonShape box;
        b2CircleShape circle;
        const b2Shape* placed = PlaceShape(rec, s.collider->shape(), box, circle);
        b2Shape* shape = s.fixture->GetShape();
        if (shape->GetType() == b2Shape::e_circle)
            *static_cast<b2CircleShape*>(shape) = *static_cast<const b2CircleShape*>(placed);
        else
            *static_cast<b2PolygonShape*>(shape) = *static_cast<const b2PolygonShape*>(placed);
        any = true;
    }
    if (!any) return;
    rec.body->SetTransform(rec.body->GetPosition(), rec.body->GetAngle());
    for (auto& s : rec.colliders)
        if (s.fixture) mGrid.Reshape(s.gridId);
}

// Contacts of its shapes are looked at again at the next step (ShouldCollide), and new ones sought.
void PhysicsWorld::Refilter(PhysicsBody& rec) {
    for (auto& s : rec.colliders)
        if (s.fixture) s.fixture->Refilter();
}

namespace {
// Keeps a body in (or out of) one of the world's lists; each body knows its place in it.
void SetMember(std::vector<PhysicsBody*>& list, PhysicsBody& rec, int PhysicsBody::*index, bool in) {
    if (in == (rec.*index >= 0)) return;
    if (in) {
        rec.*index = static_cast<int>(list.size());
        list.push_back(&rec);
        return;
    }
    const auto i = static_cast<std::size_t>(rec.*index);
    PhysicsBody* last = list.back();
    list[i] = last;
    last->*index = static_cast<int>(i);
    list.pop_back();
    rec.*index = -1;
}
} // namespace

void PhysicsWorld::UpdateMoving(PhysicsBody& rec) {
    const bool simulated = !rec.rigidbody || rec.rigidbody->mSimulated;
    for (auto& s : rec.colliders) {
        s.collider->mBodySimulated = simulated;
        if (s.fixture) mGrid.SetRigidbody(s.gridId, rec.rigidbody);
    }
    const RigidbodyType2D type = rec.rigidbody ? rec.rigidbody->mType : RigidbodyType2D::Static;
    SetMember(mMoving, rec, &PhysicsBody::movingIndex, type != RigidbodyType2D::Static);
    SetMember(mKinematic, rec, &PhysicsBody::kinematicIndex, type == RigidbodyType2D::Kinematic);
    if (rec.movingIndex < 0) {
        rec.showingInterpolated = false;
        rec.moved = false;
    }
}

void PhysicsWorld::GatherListeners(PhysicsBody& rec) {
    rec.listeners.clear();
    for (const auto& c : rec.object->components())
        if (c->IsBehaviour()) rec.listeners.push_back(static_cast<Behaviour*>(c.get()));
    rec.listenersVersion = rec.object->componentsVersion();
}

void PhysicsWorld::ApplyRigidbody(PhysicsBody& rec) {
    Rigidbody2D* rb = rec.rigidbody;
    b2Body* body = rec.body;
    const b2BodyType type = rb ? ToB2(rb->mType) : b2_staticBody;
    if (body->GetType() != type) body->SetType(type);
    if (rb) {
        body->SetGravityScale(rb->mGravityScale);
        body->SetAngularDamping(rb->mAngularDrag);
        body->SetFixedRotation(rb->mFreezeRotation);
        body->SetLinearVelocity(B2(rb->mVelocity));
        body->SetAngularVelocity(rb->mAngularVelocity * Mathf::Deg2Rad);
    }
    UpdateMoving(rec);
}

void PhysicsWorld::WakeAround(PhysicsBody& rec) {
    b2Body* body = rec.body;
    if (!body->IsEnabled() || rec.switchedOff) return;
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    // Only bodies that move can be woken. While there are few of them, testing each is cheaper than
    // a query of the whole tree, and a level adds thousands of static colliders at once.
    constexpr std::size_t kFewMoving = 32;
    if (mMoving.size() <= kFewMoving) {
        for (PhysicsBody* other : mMoving) {
            b2Body* b = other->body;
            if (b == body || !b->IsEnabled() || b->IsAwake()) continue;
            bool touching = false;
            for (std::size_t i = 0; i < rec.colliders.size() && !touching; ++i) {
                const b2Fixture* f = rec.colliders[i].fixture;
                if (!f) continue;
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
                for (b2Fixture* g = b->GetFixtureList(); g && !touching; g = g->GetNext())
                    for (int32 i = 0; i < g->GetShape()->GetChildCount() && !touching; ++i)
                        touching = b2TestOverlap(box, g->GetAABB(i));
            }
            if (touching) b->SetAwake(true);
        }
        return;
    }
    struct Waker final : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
            return true;
        }
    } waker;
    for (const auto& s : rec.colliders) {
        if (!s.fixture) continue;
        b2AABB box;
        s.fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
        mWorld->QueryAABB(&waker, box);
    }
}

void PhysicsWorld::MoveInGrid(PhysicsBody& rec) {
    for (auto& s : rec.colliders)
        if (s.fixture) mGrid.Move(s.gridId);
}

void PhysicsWorld::Teleported(PhysicsBody& rec) {
    rec.prevPos = rec.curPos = V2(rec.body->GetPosition());
    rec.prevAngle = rec.curAngle = rec.body->GetAngle();
    rec.showingInterpolated = false;
}

void PhysicsWorld::WriteTransform(PhysicsBody& rec, Vector2 pos, float angle, bool writeAngle, bool noted) {
    Transform& t = rec.object->transform();
    if (noted)
        t.position2D(pos);
    else
        t.SimulatedPosition2D(pos);
    if (writeAngle) {
        Vector3 e = t.eulerAngles();
        e.z = angle * Mathf::Rad2Deg;
        t.eulerAngles(e);
    }
    rec.seenStamp = t.worldChangeStamp();
}

// ---- scene to world ---------------------------------------------------------------------------

void PhysicsWorld::SyncBody(PhysicsBody& rec) {
    GameObject& go = *rec.object;
    bool active = !go.destroyed();
    std::uint64_t stamp = 0;
    for (const GameObject* o = &go; o; o = o->parent()) {
        active = active && o->activeSelf();
        stamp = std::max(stamp, o->transform().changeStamp());
    }
    b2Body* body = rec.body;
    const bool simulated = active && (!rec.rigidbody || rec.rigidbody->mSimulated);
    bool wake = false;
    if (rec.chunk) {
        // A shared body stays on: the object's shapes leave every contact by filtering.
        if (simulated == rec.switchedOff) {
            rec.switchedOff = !simulated;
            Refilter(rec);
            wake = simulated;
        }
    } else if (simulated != body->IsEnabled()) {
        body->SetEnabled(simulated);
        wake = simulated;
    }
    const int layer = ClampLayer(go.layer());
    if (layer != rec.layer) {
        rec.layer = layer;
        Refilter(rec);
        wake = true;
    }
    if (stamp != rec.seenStamp) {
        rec.seenStamp = stamp;
        const Transform& t = go.transform();
        const Vector3 p = t.position();
        const Vector3 s = t.lossyScale();
        const float angle = t.eulerAngles().z * Mathf::Deg2Rad;
        const bool rescaled = s.x != rec.scale.x || s.y != rec.scale.y;
        const Vector2 was = rec.chunk ? rec.curPos : V2(body->GetPosition());
        const float wasAngle = rec.chunk ? rec.curAngle : body->GetAngle();
        const bool moved = p.x != was.x || p.y != was.y || angle != wasAngle;
        if (rescaled || moved) {
            // Bodies resting against the old place must notice that it is gone.
            WakeAround(rec);
            if (moved && rec.chunk) {
                rec.prevPos = rec.curPos = {p.x, p.y};
                rec.prevAngle = rec.curAngle = angle;
                if (!rescaled) ReshapeInPlace(rec);
            } else if (moved) {
                body->SetTransform({p.x, p.y}, angle);
                Teleported(rec);
                MoveInGrid(rec);
            }
            if (rescaled) {
                rec.scale = {s.x, s.y};
                RebuildAll(rec);
            }
            wake = true;
        }
    }
    if (wake) WakeAround(rec);
}

void PhysicsWorld::SyncTransforms() {
    DestroyRetired();
    Flush();
    SyncChanged();
}

void PhysicsWorld::SimulatedChanged(Rigidbody2D* rb) {
    PhysicsBody* rec = rb->mBody;
    if (!rec) return;
    for (auto& s : rec->colliders)
        s.collider->mBodySimulated = rb->mSimulated; // reports and queries: at once
    Touch(*rec);                                     // the world: at the next step
}

void PhysicsWorld::Touch(PhysicsBody& rec) {
    if (rec.dirty) return;
    rec.dirty = true;
    mDirty.push_back(&rec);
}

void PhysicsWorld::SyncTree(GameObject& obj) {
    if (obj.mPhysicsBody) SyncBody(*obj.mPhysicsBody);
    for (GameObject* child : obj.children())
        SyncTree(*child);
}

// Only what the scene says has changed since the last sync: a level's thousands of walls cost
// nothing while they stand still.
void PhysicsWorld::SyncChanged() {
    GameObject::TakeChanges(mEngine, mChanged);
    for (GameObject* obj : mChanged)
        SyncTree(*obj);
    mChanged.clear();
    for (PhysicsBody* rec : mDirty) {
        rec->dirty = false;
        SyncBody(*rec);
    }
    mDirty.clear();
}

void PhysicsWorld::ApplyEnableQueue() {
    for (std::size_t i = 0; i < mEnableQueue.size(); ++i) {
        Collider2D* c = mEnableQueue[i];
        c->mEnableQueued = false;
        if (c->mEnabled == c->mAppliedEnabled) continue; // switched back before the step: nothing changes
        c->mAppliedEnabled = c->mEnabled;
        if (PhysicsBody::Slot* s = SlotOf(c)) {
            if (s->fixture) s->fixture->Refilter();
            if (c->mEnabled) WakeAround(*c->mBody);
        }
    }
    mEnableQueue.clear();
}

// ---- the step -----------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    Flush();
    ApplyEnableQueue();
    SyncChanged();

    for (Rigidbody2D* rb : mMoves) {
        rb->mMoveQueued = false;
        if (!rb->mHasMove) continue;
        rb->mHasMove = false;
        PhysicsBody* rec = rb->mBody;
        if (!rec || rec->movingIndex < 0) continue; // no body yet, or a static one
        b2Body* body = rec->body;
        if (!body->IsEnabled() || dt <= 0) continue;
        rec->restoreVelocity = V2(body->GetLinearVelocity());
        rec->moved = true;
        body->SetLinearVelocity(B2((rb->mMoveTarget - V2(body->GetPosition())) / dt));
        body->SetAwake(true);
    }
    mMoves.clear();

    DestroyRetired();
    mEvents.clear();
    if (mContactsToReserve > mContactsReserved) MakeReservedContacts();
    mStays.clear();
    mContactSlotsUsed = 0;
    if (++mContactStamp == 0) { // after years of steps: no slot may look like this step's
        std::fill(mContactSlots.begin(), mContactSlots.end(), ContactSlot{});
        mContactStamp = 1;
    }
    mStepping = true;
    mWorld->Step(dt, kVelocityIterations, kPositionIterations);
    mStepping = false;
    UpdateKinematicTriggers();

    // The records, then their Box2D bodies, objects and transforms (which lie apart): fetched a
    // few ahead.
    constexpr std::size_t kRecordsAhead = 8, kAhead = 4;
    for (std::size_t i = 0; i < mMoving.size(); ++i) {
        if (i + kRecordsAhead < mMoving.size()) __builtin_prefetch(mMoving[i + kRecordsAhead]);
        if (i + kAhead < mMoving.size()) {
            const PhysicsBody* ahead = mMoving[i + kAhead];
            __builtin_prefetch(ahead->body);
            __builtin_prefetch(ahead->object);
            __builtin_prefetch(&ahead->object->mTransform);
        }
        PhysicsBody* rec = mMoving[i];
        b2Body* body = rec->body;
        if (rec->moved) {
            body->SetLinearVelocity(B2(rec->restoreVelocity));
            rec->moved = false;
        }
        // Box2D updates no contact of a body that sleeps against a wall or another sleeper, so the
        // step heard nothing of them: they still touch. (A body asleep when the step began slept at
        // the end of the last one: only a step puts a body to sleep.)
        if (rec->asleep) ReportResting(*rec);
        rec->asleep = !body->IsAwake() && body->IsEnabled();
        rec->prevPos = rec->curPos;
        rec->prevAngle = rec->curAngle;
        if (!body->IsEnabled()) continue;
        const Vector2 p = V2(body->GetPosition());
        const float a = body->GetAngle();
        if (p == rec->curPos && a == rec->curAngle) continue;
        const bool turned = a != rec->curAngle;
        rec->curPos = p;
        rec->curAngle = a;
        WriteTransform(*rec, p, a, turned, false); // the step's own pose: nothing to sync
        MoveInGrid(*rec);
    }
    // No game code has run since this step took the change notes: a note now is the world's own
    // (a turn written above), and needs no syncing.
    GameObject::TakeChanges(mEngine, mChanged);
    mChanged.clear();

    Deliver();
}

void PhysicsWorld::PreFrame() {
    DestroyRetired();
    Flush();
    // Put back the simulation pose where the last frame showed an interpolated one.
    for (PhysicsBody* rec : mMoving) {
        if (!rec->showingInterpolated) continue;
        rec->showingInterpolated = false;
        // A transform moved by the game since it was drawn keeps that pose; the next step takes it.
        if (rec->object->transform().worldChangeStamp() != rec->seenStamp) continue;
        WriteTransform(*rec, rec->curPos, rec->curAngle, rec->curAngle != rec->prevAngle, true);
    }
}

void PhysicsWorld::PostUpdate(float) {
    const float alpha = Mathf::Clamp01(Time::fixedAlpha());
    for (PhysicsBody* rec : mMoving) {
        if (!rec->rigidbody->mInterpolate || !rec->body->IsEnabled()) continue;
        if (rec->prevPos == rec->curPos && rec->prevAngle == rec->curAngle) continue;
        if (rec->object->transform().worldChangeStamp() != rec->seenStamp) continue; // moved by the game
        const Vector2 p = rec->prevPos + (rec->curPos - rec->prevPos) * alpha;
        const float a = rec->prevAngle + (rec->curAngle - rec->prevAngle) * alpha;
        WriteTransform(*rec, p, a, rec->curAngle != rec->prevAngle, true);
        rec->showingInterpolated = true;
    }
}

void PhysicsWorld::ObjectRemoved(GameObject& obj) {
    auto mine = [&obj](const Component* c) { return c->attached() && &c->gameObject() == &obj; };
    if (!mPendingColliders.empty())
        std::erase_if(mPendingColliders, [&](Collider2D* c) {
            if (!mine(c)) return false;
            c->mPending = false;
            return true;
        });
    if (!mPendingBodies.empty())
        std::erase_if(mPendingBodies, [&](Rigidbody2D* rb) {
            if (!mine(rb)) return false;
            rb->mPending = false;
            return true;
        });
    if (obj.mPhysicsBody) DestroyRecord(obj.mPhysicsBody);
}

// ---- contacts -----------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca->mAppliedEnabled || !cb->mAppliedEnabled) return false;
    const PhysicsBody* ra = ca->mBody;
    const PhysicsBody* rb = cb->mBody;
    if (ra->switchedOff || rb->switchedOff) return false;
    return (mMatrix[ra->layer] >> rb->layer) & 1u;
}

namespace {
std::size_t HashContact(const b2Contact* c) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(c) >> 4) * 0x9E3779B97F4A7C15ull >> 20);
}
} // namespace

PhysicsWorld::ContactSlot& PhysicsWorld::SlotFor(const b2Contact* c, bool& fresh) {
    if ((mContactSlotsUsed + 1) * 2 > mContactSlots.size()) {
        // More contacts at once than ever before: twice the room, this step's slots moved over.
        std::vector<ContactSlot> old(mContactSlots.size() * 2);
        old.swap(mContactSlots);
        const std::size_t mask = mContactSlots.size() - 1;
        for (const ContactSlot& s : old) {
            if (s.stamp != mContactStamp) continue;
            std::size_t i = HashContact(s.contact) & mask;
            while (mContactSlots[i].stamp == mContactStamp)
                i = (i + 1) & mask;
            mContactSlots[i] = s;
        }
    }
    const std::size_t mask = mContactSlots.size() - 1;
    for (std::size_t i = HashContact(c) & mask;; i = (i + 1) & mask) {
        ContactSlot& s = mContactSlots[i];
        if (s.stamp != mContactStamp) {
            s = ContactSlot{c, mContactStamp, -1};
            ++mContactSlotsUsed;
            fresh = true;
            return s;
        }
        if (s.contact == c) {
            fresh = false;
            return s;
        }
    }
}

PhysicsWorld::ContactSlot* PhysicsWorld::FindSlot(const b2Contact* c) {
    const std::size_t mask = mContactSlots.size() - 1;
    for (std::size_t i = HashContact(c) & mask;; i = (i + 1) & mask) {
        ContactSlot& s = mContactSlots[i];
        if (s.stamp != mContactStamp) return nullptr;
        if (s.contact == c) return &s;
    }
}

// A contact as Box2D last updated it in the step: where the shapes touch and how fast the bodies
// went as they met (its contact, fixtures and bodies are at hand then).
PhysicsWorld::Report PhysicsWorld::ReportOf(b2Contact* c, Report::Kind kind) const {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    return Report{kind, ColliderOf(fa), ColliderOf(fb), ContactPoint(c),
                  V2(fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity())};
}

void PhysicsWorld::Stay(b2Contact* c, ContactSlot& slot) {
    slot.stay = static_cast<std::int32_t>(mStays.size());
    mStays.push_back(ReportOf(c, Report::Kind::Stay));
}

// Box2D tells of a contact while it updates it, when the contact, its fixtures and bodies are at
// hand; continuous collision may update a contact again later in the step.
void PhysicsWorld::OnBegin(b2Contact* c) {
    bool fresh;
    ContactSlot& slot = SlotFor(c, fresh);
    if (!fresh) {
        if (slot.stay < 0) return; // began twice within the step: reported once
        mStays[static_cast<std::size_t>(slot.stay)].a =
            nullptr; // touched, parted and touched again: it began
    }
    slot.stay = -1;
    const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    mEvents.push_back(ReportOf(c, trigger ? Report::Kind::Trigger : Report::Kind::Enter));
}

// A touching solid contact (never a trigger's): it carries on, unless it began in this step.
void PhysicsWorld::OnTouching(b2Contact* c) {
    bool fresh;
    ContactSlot& slot = SlotFor(c, fresh);
    if (fresh)
        Stay(c, slot);
    else if (slot.stay >= 0)
        mStays[static_cast<std::size_t>(slot.stay)] =
            ReportOf(c, Report::Kind::Stay); // updated again later in the step
}

void PhysicsWorld::OnEnd(b2Contact* c) {
    if (!mStepping) return; // a fixture or body going: its reports are filtered at delivery
    if (ContactSlot* s = FindSlot(c); s && s->stay >= 0)
        mStays[static_cast<std::size_t>(s->stay)].a = nullptr;
}

void PhysicsWorld::ReportResting(PhysicsBody& rec) {
    for (b2ContactEdge* e = rec.body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        bool fresh;
        ContactSlot& slot = SlotFor(c, fresh); // updated in the step after all, or the other sleeper's
        if (fresh) Stay(c, slot);
    }
}

void PhysicsWorld::ForgetPairs(const b2Fixture* f) {
    if (mKinematicPairs.empty()) return;
    std::erase_if(mKinematicPairs, [f](const FixturePair& p) { return p.a == f || p.b == f; });
}

// Box2D never pairs two bodies of which neither is dynamic. A kinematic body's trigger (or a
// kinematic body entering a static trigger) must still report, so those pairs are found here.
void PhysicsWorld::UpdateKinematicTriggers() {
    mPairScratch.clear();
    struct Query final : b2QueryCallback {
        const PhysicsWorld* world;
        b2Fixture* self;
        std::vector<FixturePair>* out;
        bool ReportFixture(b2Fixture* other) override {
            b2Body* sb = self->GetBody();
            b2Body* ob = other->GetBody();
            if (ob == sb || ob->GetType() == b2_dynamicBody) return true; // Box2D's own contacts
            if (!self->IsSensor() && !other->IsSensor()) return true;
            if (!world->ShouldCollide(self, other)) return true;
            if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, sb->GetTransform(),
                               ob->GetTransform()))
                return true;
            out->push_back(self < other ? FixturePair{self, other} : FixturePair{other, self});
            return true;
        }
    } query;
    query.world = this;
    query.out = &mPairScratch;
    for (PhysicsBody* rec : mKinematic) {
        b2Body* body = rec->body;
        if (!body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            query.self = f;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            mWorld->QueryAABB(&query, box);
        }
    }
    if (mPairScratch.empty() && mKinematicPairs.empty()) return;
    std::sort(mPairScratch.begin(), mPairScratch.end());
    mPairScratch.erase(std::unique(mPairScratch.begin(), mPairScratch.end()), mPairScratch.end());
    for (const FixturePair& p : mPairScratch) {
        if (std::binary_search(mKinematicPairs.begin(), mKinematicPairs.end(), p)) continue;
        mEvents.push_back(
            Report{Report::Kind::Trigger, ColliderOf(p.a), ColliderOf(p.b), OverlapCentre(p.a, p.b),
                   V2(p.a->GetBody()->GetLinearVelocity() - p.b->GetBody()->GetLinearVelocity())});
    }
    mKinematicPairs.swap(mPairScratch);
}

bool PhysicsWorld::Reporting(const Collider2D& c) {
    if (!c.mEnabled || !c.mBodySimulated || !c.mBody) return false;
    const GameObject& go = c.gameObject();
    return !go.destroyed() && go.activeInHierarchy();
}

void PhysicsWorld::Deliver() {
    // Handlers may start anything, even another step; work from lists of our own.
    std::vector<Report> events, stays;
    events.swap(mEvents);
    stays.swap(mStays);
    // The parties of a report are scattered over the level (a wall here, a monster there): their
    // colliders, then their objects and records, then the records' lists of behaviours and the
    // first behaviour, are fetched a few reports ahead.
    constexpr std::size_t kCollidersAhead = 16, kObjectsAhead = 10, kListsAhead = 6, kBehavioursAhead = 3;
    // One collision for the whole delivery, filled in for each report a handler hears.
    Collision2D col;
    auto records = [](const Report& r, auto&& fetch) {
        if (!r.a) return;
        if (const PhysicsBody* rec = r.a->mBody) fetch(*rec);
        if (const PhysicsBody* rec = r.b->mBody) fetch(*rec);
    };
    for (const std::vector<Report>* list : {&events, &stays}) {
        const std::vector<Report>& reports = *list;
        const std::size_t n = reports.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i + kCollidersAhead < n && reports[i + kCollidersAhead].a) {
                __builtin_prefetch(reports[i + kCollidersAhead].a);
                __builtin_prefetch(reports[i + kCollidersAhead].b);
            }
            if (i + kObjectsAhead < n && reports[i + kObjectsAhead].a) {
                const Report& ahead = reports[i + kObjectsAhead];
                __builtin_prefetch(ahead.a->mBody);
                __builtin_prefetch(ahead.b->mBody);
                __builtin_prefetch(&ahead.a->gameObject().mLayer); // its flags and parent
                __builtin_prefetch(&ahead.b->gameObject().mLayer);
            }
            if (i + kListsAhead < n)
                records(reports[i + kListsAhead],
                        [](const PhysicsBody& rec) { __builtin_prefetch(rec.listeners.data()); });
            if (i + kBehavioursAhead < n)
                records(reports[i + kBehavioursAhead], [](const PhysicsBody& rec) {
                    if (rec.listeners.empty()) return;
                    const Behaviour* b = rec.listeners.front();
                    __builtin_prefetch(b);            // its table of hooks
                    __builtin_prefetch(&b->mEnabled); // and its switches, often a line further
                });
            if (reports[i].a) DeliverOne(reports[i], col);
        }
    }
    // Keep the room for the next step.
    events.clear();
    stays.clear();
    if (mEvents.empty()) mEvents.swap(events);
    if (mStays.empty()) mStays.swap(stays);
}

void PhysicsWorld::DeliverOne(const Report& r, Collision2D& col) {
    // (Its record is the collider's as long as it reports: a record goes with its colliders.)
    if (!Reporting(*r.a) || !Reporting(*r.b)) return;
    const bool toA = !Listeners(*r.a->mBody).empty(), toB = !Listeners(*r.b->mBody).empty();
    // Each side checks again after a handler ran: it may have switched either party off.
    const bool handled = toA && DeliverTo(r.a, r.b, r, false, false, col);
    if (toB) DeliverTo(r.b, r.a, r, true, handled, col);
}

bool PhysicsWorld::DeliverTo(Collider2D* self, Collider2D* other, const Report& r, bool swapped, bool recheck,
                             Collision2D& col) {
    bool called = false;
    // A handler may add behaviours (they wait for the next report) or change the list: by index,
    // read again after each handler.
    PhysicsBody* rec = self->mBody;
    const auto* listeners = &Listeners(*rec);
    const std::size_t n = listeners->size();
    for (std::size_t i = 0; i < n; ++i) {
        if (recheck || called) {
            if (!Reporting(*self) || !Reporting(*other)) return true;
            if (called) listeners = &Listeners(*(rec = self->mBody));
        }
        if (i >= listeners->size()) break;
        Behaviour* b = (*listeners)[i];
        // Its object is self's, found reporting just now (and nothing has run since): only the
        // behaviour's own switches are left to ask.
        if (!b->mEnabled || !b->mAwoken) continue;
        recheck = false;
        if (!called) {
            GameObject* otherObject = other->mBody->object;
            col.gameObject.mLent = otherObject; // lent for the handler's call
            col.tag.mLent = &otherObject->mTag;
            col.collider = other;
            col.otherCollider = self;
            col.point = r.point;
            col.relativeVelocity = swapped ? -r.velocity : r.velocity;
        }
        called = true;
        switch (r.kind) {
        case Report::Kind::Enter:
            Engine::Guard(b, "OnCollisionEnter2D", [&] { b->OnCollisionEnter2D(col); });
            break;
        case Report::Kind::Stay:
            Engine::Guard(b, "OnCollisionStay2D", [&] { b->OnCollisionStay2D(col); });
            break;
        case Report::Kind::Trigger:
            Engine::Guard(b, "OnTriggerEnter2D", [&] { b->OnTriggerEnter2D(col); });
            break;
        }
    }
    return called;
}

// ---- queries ------------------------------------------------------------------------------------

bool PhysicsWorld::Accept(b2Fixture* f, unsigned layerMask) const {
    const Collider2D* c = ColliderOf(f);
    if (!c) return false; // retired
    return PhysicsGrid::Admits(c->mEnabled, f->IsSensor(), c->gameObject(), c->mBody->rigidbody, layerMask,
                               mHitTriggers);
}

int PhysicsWorld::Linecast(Vector2 start, Vector2 end, unsigned layerMask, RaycastHit2D* results,
                           int capacity) {
    if (!results || capacity <= 0) return 0;
    if (!mPendingColliders.empty() || !mPendingBodies.empty()) Flush();
    int count = 0;
    if (mGrid.Linecast(start, end, layerMask, mHitTriggers, results, capacity, count)) return count;
    // Out of the grid's reach (or no length): the world's own tree.

    // One walk of the broad phase along the segment. Box2D's shape ray casts miss a shape that
    // contains the start; those are tested here and count as hits at distance 0.
    struct Walk {
        const PhysicsWorld* world;
        const b2BroadPhase* broadPhase;
        unsigned mask;
        b2Vec2 start;
        Vector2 back;
        float length;
        RaycastHit2D* out;
        int capacity;
        int count;

        float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
            const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
            b2Fixture* f = proxy->fixture;
            b2RayCastOutput hit;
            float fraction;
            Vector2 point, normal;
            if (f->RayCast(&hit, input, proxy->childIndex)) {
                fraction = hit.fraction;
                point = V2(input.p1 + fraction * (input.p2 - input.p1));
                normal = V2(hit.normal);
            } else if (f->TestPoint(start)) {
                fraction = 0;
                point = V2(start);
                normal = back;
            } else {
                return input.maxFraction;
            }
            if (!world->Accept(f, mask)) return input.maxFraction;
            if (count == capacity) {
                if (fraction >= out[capacity - 1].fraction) return input.maxFraction;
                --count; // the farthest makes room
            }
            int i = count;
            while (i > 0 && out[i - 1].fraction > fraction) {
                out[i] = out[i - 1];
                --i;
            }
            Collider2D* c = ColliderOf(f);
            out[i] = RaycastHit2D{c, &c->gameObject(), point, normal, fraction * length, fraction};
            ++count;
            // Once the buffer is full nothing beyond its farthest hit matters (0 ends the walk).
            return count == capacity ? out[capacity - 1].fraction : input.maxFraction;
        }
    };
    const b2BroadPhase& bp = mWorld->GetContactManager().m_broadPhase;
    const b2Vec2 p1 = B2(start), p2 = B2(end);
    const b2Vec2 d = p2 - p1;
    const float length = d.Length();
    if (length <= 1e-6f) {
        // No direction to walk: what contains the point.
        struct Point final : b2QueryCallback {
            const PhysicsWorld* world;
            unsigned mask;
            b2Vec2 p;
            RaycastHit2D* out;
            int capacity;
            int count = 0;
            bool ReportFixture(b2Fixture* f) override {
                if (!f->TestPoint(p) || !world->Accept(f, mask)) return true;
                Collider2D* c = ColliderOf(f);
                out[count++] = RaycastHit2D{c, &c->gameObject(), V2(p), Vector2{}, 0, 0};
                return count < capacity;
            }
        } point;
        point.world = this;
        point.mask = layerMask;
        point.p = p1;
        point.out = results;
        point.capacity = capacity;
        b2AABB box;
        box.lowerBound = box.upperBound = p1;
        mWorld->QueryAABB(&point, box);
        return point.count;
    }
    Walk walk{this, &bp, layerMask, p1, Vector2{-d.x / length, -d.y / length}, length, results, capacity, 0};
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1;
    bp.RayCast(&walk, input);
    return walk.count;
}

Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, unsigned layerMask) {
    if (!mPendingColliders.empty() || !mPendingBodies.empty()) Flush();
    struct Query final : b2QueryCallback {
        const PhysicsWorld* world;
        unsigned mask;
        b2Vec2 p;
        Collider2D* best = nullptr;
        float bestZ = 0;
        bool ReportFixture(b2Fixture* f) override {
            if (!f->TestPoint(p) || !world->Accept(f, mask)) return true;
            Collider2D* c = ColliderOf(f);
            const float z = c->gameObject().transform().position().z;
            if (!best || z < bestZ || (z == bestZ && c->mSerial < best->mSerial)) {
                best = c;
                bestZ = z;
            }
            return true;
        }
    } query;
    query.world = this;
    query.mask = layerMask;
    query.p = B2(point);
    b2AABB box;
    box.lowerBound = query.p;
    box.upperBound = query.p;
    mWorld->QueryAABB(&query, box);
    return query.best;
}

// ---- settings -----------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Debug::LogWarning("IgnoreLayerCollision: no layer " + std::to_string(a < 0 || a > 31 ? a : b));
        return;
    }
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        mMatrix[a] &= ~(1u << b);
        mMatrix[b] &= ~(1u << a);
    } else {
        mMatrix[a] |= 1u << b;
        mMatrix[b] |= 1u << a;
    }
    // Existing contacts between the two layers are dropped (or new ones found) at the next step.
    for (auto& rec : mBodies) {
        if (rec->layer != a && rec->layer != b) continue;
        Refilter(*rec);
        if (!ignore) WakeAround(*rec);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((mMatrix[a] >> b) & 1u);
}

Vector2 PhysicsWorld::gravity() const { return V2(mWorld->GetGravity()); }

void PhysicsWorld::gravity(Vector2 g) {
    mWorld->SetGravity(B2(g));
    for (PhysicsBody* rec : mMoving)
        rec->body->SetAwake(true);
}

// ---- room for contacts -------------------------------------------------------------------------

void PhysicsWorld::ReserveContacts(int contacts) {
    mContactsToReserve = std::max(mContactsToReserve, contacts);
}

std::size_t PhysicsWorld::ContactsInWorld() const {
    return static_cast<std::size_t>(mWorld->GetContactCount());
}

void PhysicsWorld::MakeReservedContacts() {
    // Pairs of bodies far outside any level, side by side: a moving one of kLong long boxes lying on
    // top of each other and a static one with a row of kRow small boxes along them, each touching
    // every long box and none of its neighbours (so finding the pairs costs a pass along the row).
    // Box2D looks through a body's contacts for each new pair: groups of 256 keep those lists short.
    constexpr int kLong = 8, kRow = 32, kPerGroup = kLong * kRow;
    constexpr std::uintptr_t kMark = 1; // the bodies' user data (the level's bodies have none)
    const int contacts = std::min(mContactsToReserve, kMostContacts);
    const int groups = (contacts + kPerGroup - 1) / kPerGroup;
    std::vector<b2Body*> made;
    made.reserve(static_cast<std::size_t>(2 * groups));
    b2FixtureDef fd;
    fd.isSensor = true; // touching or not, a pair is a contact; a sensor stays out of the solver
    b2PolygonShape box;
    fd.shape = &box;
    for (int g = 0; g < groups; ++g) {
        b2BodyDef def;
        def.position = b2Vec2(-1.0e5f + float(g * (kRow + 8)), -1.0e5f);
        def.userData.pointer = kMark;
        b2Body* fixed = mWorld->CreateBody(&def);
        def.type = b2_dynamicBody;
        b2Body* moving = mWorld->CreateBody(&def);
        made.push_back(fixed);
        made.push_back(moving);
        box.SetAsBox(0.5f * float(kRow) + 1.0f, 0.5f, b2Vec2(0.5f * float(kRow), 0), 0);
        for (int i = 0; i < kLong; ++i)
            moving->CreateFixture(&fd);
        for (int i = 0; i < kRow; ++i) {
            box.SetAsBox(0.25f, 0.25f, b2Vec2(float(i), 0), 0);
            fixed->CreateFixture(&fd);
        }
    }
    // The pairs are found as the step begins by finding them: the game's own new pairs among them,
    // by the game's rule; the reserving bodies pair only with each other.
    struct OwnPairs final : b2ContactFilter {
        const PhysicsWorld* world;
        bool ShouldCollide(b2Fixture* x, b2Fixture* y) override {
            const bool ownX = x->GetBody()->GetUserData().pointer == kMark;
            const bool ownY = y->GetBody()->GetUserData().pointer == kMark;
            if (ownX || ownY) return ownX && ownY;
            return world->ShouldCollide(x, y);
        }
    } own;
    own.world = this;
    mWorld->SetContactFilter(&own);
    // The manager is the world's own (not a constant one): finding pairs is what a step begins with.
    const_cast<b2ContactManager&>(mWorld->GetContactManager()).FindNewContacts();
    mWorld->SetContactFilter(mFilter.get());
    // Never touched (no step has run), so their removal reports nothing.
    for (b2Body* body : made)
        mWorld->DestroyBody(body);
    mContactsReserved = mContactsToReserve;
}

} // namespace engine
