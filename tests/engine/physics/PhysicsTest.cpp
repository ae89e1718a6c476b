/*
 * Drives the 2D physics through whole engine frames and checks contact reports, line and point
 * queries, body movement and the lifetime of bodies. Helper functions build boxes and balls, small
 * behaviours push them, and a recording behaviour notes the reports it receives. A test then
 * advances time, mostly in frames of one physics step, and reads the notes and the transforms. The
 * engine and its world are shared by the tests, so the teardown resets them, and a test that loops
 * over cases resets the engine for each case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <box2d/box2d.h>
#include <pugixml.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

using namespace engine;

namespace {

// Length of one physics step in seconds. Given as the frame time, it makes a frame hold exactly
// one step with no time left over.
constexpr float kStep = 0.02f;

// Writes down every report it gets ("enter:Wall", "stay:Wall", "trigger:Wall") and can react to it.
class Recorder : public Behaviour {
public:
    std::vector<std::string> log;
    // Overwritten by each report, so it holds the newest one even after log has been cleared.
    Collision2D last;
    // Called at the end of Note, when log and last are already up to date. Tests use it to destroy
    // or create objects in the middle of a step.
    std::function<void(const char* kind, const Collision2D&)> react;

    // Counts the lines that start with kind followed directly by a colon. For "enter", the line
    // "enter:Wall" has its colon at index 5 and counts; the colon keeps a kind that is merely the
    // beginning of a longer one from matching.
    int Count(std::string_view kind) const {
        int n = 0;
        for (const auto& l : log)
            if (l.compare(0, kind.size(), kind) == 0 && l[kind.size()] == ':') ++n;
        return n;
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Note("enter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Note("stay", c); }
    void OnTriggerEnter2D(const Collision2D& c) override { Note("trigger", c); }

private:
    // A report without an object is written with "?" in place of the name.
    void Note(const char* kind, const Collision2D& c) {
        log.push_back(std::string(kind) + ":" + (c.gameObject ? c.gameObject->name() : "?"));
        last = c;
        if (react) react(kind, c);
    }
};

// Moves its rigid body by `step` every physics step, as the actors do.
class Pusher : public Behaviour {
public:
    Vector2 step;
    // Needs a Rigidbody2D on the same object, as the pointer is used unchecked. The target is
    // worked out from where the body is now, so a body held back by a wall does not build up a
    // distance to catch up on.
    void FixedUpdate() override {
        auto* rb = gameObject().GetComponent<Rigidbody2D>();
        rb->MovePosition(rb->position() + step);
    }
};

// Moves its object by `step` every physics step through the transform, as projectiles do.
class Slider : public Behaviour {
public:
    Vector2 step;
    // Touches the transform alone, so it also suits an object that has a collider but no rigid
    // body; the world has to pick the movement up from there.
    void FixedUpdate() override { transform().Translate(step); }
};

// Without a Rigidbody2D the collider is static; callers add one to make it move. pos is the centre
// and size the full width and height, so a unit box at (1, 0) has its left face at x = 0.5.
GameObject* Box(const char* name, Vector2 pos, Vector2 size = {1, 1}, const char* layer = "Walls",
                bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->layer(Layers::NameToLayer(layer));
    go->transform().position(pos);
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size(size);
    c->isTrigger(trigger);
    return go;
}

// With gravity off and rotation frozen, the ball moves only through what a test gives it, a
// velocity or a push, and through contacts.
GameObject* Ball(const char* name, Vector2 pos, float radius = 0.4f,
                 RigidbodyType2D type = RigidbodyType2D::Dynamic, const char* layer = "Default") {
    auto* go = GameObject::Create(name);
    go->layer(Layers::NameToLayer(layer));
    go->transform().position(pos);
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->bodyType(type);
    rb->gravityScale(0);
    rb->freezeRotation(true);
    go->AddComponent<CircleCollider2D>()->radius(radius);
    return go;
}

// Runs n frames of one step each. Destroyed objects are removed at the end of a frame, so even
// Steps(1) is enough to see them gone.
void Steps(int n) { Engine::Current().RunFrames(n, kStep); }

class PhysicsTest : public ::testing::Test {
protected:
    // The trigger setting is put back by hand for the sake of the test that switches it off.
    void TearDown() override {
        Engine::Current().Reset();
        Physics2D::queriesHitTriggers(true);
    }
};

} // namespace

TEST_F(PhysicsTest, ContactEntersOnceThenStaysEveryStep) {
    auto* hero = Ball("Hero", {0.1f, 0});
    hero->tag("Hero");
    // The push towards the wall keeps the pair pressed together, so that there is a contact to
    // report in each step.
    hero->AddComponent<Pusher>()->step = {0.05f, 0};
    auto* heroLog = hero->AddComponent<Recorder>();
    auto* wall = Box("Wall", {1, 0}); // left face at 0.5: touching from the start
    wall->tag("Wall");
    auto* wallLog = wall->AddComponent<Recorder>();

    // The first step gives the enter alone, and steps two to five give the four stays.
    Steps(5);
    EXPECT_EQ(heroLog->Count("enter"), 1);
    EXPECT_EQ(heroLog->Count("stay"), 4);
    EXPECT_EQ(heroLog->Count("trigger"), 0);
    EXPECT_EQ(wallLog->Count("enter"), 1);
    EXPECT_EQ(wallLog->Count("stay"), 4);
    EXPECT_EQ(heroLog->log.front(), "enter:Wall");

    // Refers to the recorder's own field, not to a copy. The recorder sits on the hero and
    // outlives the wall, and a further report would change what is read here.
    const Collision2D& seen = heroLog->last;
    EXPECT_EQ(seen.gameObject.get(), wall);
    EXPECT_EQ(seen.tag, "Wall");
    // From the listener's point of view, collider belongs to the other party and otherCollider is
    // its own.
    EXPECT_EQ(seen.collider, wall->GetComponent<Collider2D>());
    EXPECT_EQ(seen.otherCollider, hero->GetComponent<Collider2D>());
    EXPECT_NEAR(seen.point.x, 0.5f, 0.02f);
    EXPECT_NEAR(seen.point.y, 0.0f, 0.02f);
    EXPECT_EQ(wallLog->last.tag, "Hero");

    // A report kept past its handler: the object reads as null once it is gone, the tag stays.
    const Ref<GameObject> kept = seen.gameObject.Kept();
    GameObject::Destroy(wall);
    Steps(1);
    EXPECT_EQ(seen.gameObject.get(), nullptr);
    EXPECT_FALSE(kept);
    EXPECT_EQ(seen.tag, "Wall");
    // The wall was destroyed before the sixth step ran, so that step adds no stay.
    EXPECT_EQ(heroLog->Count("stay"), 4);
}

// Bodies at rest fall asleep after half a second, and the physics library then looks at their
// contacts no more: they still touch, once a step, against a wall and against another sleeper.
// The point a report gives is where Box2D's world manifold puts the contact, for every kind of
// manifold: two circles, a face against a circle, a face against a face (two points, either shape's
// face), turned or not. The shapes rest just touching (Box2D's polygons have a skin of 0.01), so
// the step moves nothing and the world's contact after the step is the one reported.
TEST_F(PhysicsTest, ReportedPointIsWhereTheShapesMeet) {
    struct Case {
        const char* what;
        bool boxA, boxB;
        float turnA; // degrees
        Vector2 posB;
        float turnB;
        bool bFirst = false; // B made first (Box2D takes the shapes of a pair in the order of its proxies)
    };
    // The distances leave almost no overlap for the solver to push apart. Two balls of radius 0.4
    // have their centres sqrt(0.36 + 0.2788) = 0.7992 apart, just under 0.8. The level boxes are
    // 1.018 apart, just under their size of 1 plus two skins of 0.01.
    const Case cases[] = {
        {"ball on ball", false, false, 0, {0.6f, 0.528f}, 0},
        {"ball on a box face", true, false, 0, {0.908f, 0.2f}, 0},
        {"turned box against a ball", false, true, 0, {-0.7863f, -0.454f}, 30},
        {"box on box", true, true, 0, {1.018f, 0.25f}, 0},
        {"turned box on box", true, true, 0, {0.3f, 1.1111f}, 12},
        {"box on turned box", true, true, 12, {0.2f, 1.1111f}, 0},
        {"turned box on box, made the other way round", true, true, 0, {0.3f, 1.1111f}, 12, true},
        {"box on turned box, made the other way round", true, true, 12, {0.2f, 1.1111f}, 0, true},
    };
    // Indexed by Box2D's manifold type, whose values run from 0 to 2. The counts are checked after
    // the loop, so a change to the cases that no longer reaches one of the types is noticed.
    int kinds[3] = {}; // circles, face of A, face of B
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Engine::Current().Reset();
        auto make = [](const char* name, bool box, Vector2 pos, float turn) {
            auto* go = GameObject::Create(name);
            go->transform().position(pos);
            go->transform().eulerAngles({0, 0, turn});
            auto* rb = go->AddComponent<Rigidbody2D>();
            rb->gravityScale(0);
            rb->freezeRotation(true);
            if (box)
                go->AddComponent<BoxCollider2D>()->size({1, 1});
            else
                go->AddComponent<CircleCollider2D>()->radius(0.4f);
            return go;
        };
        if (k.bFirst) make("B", k.boxB, k.posB, k.turnB);
        auto* a = make("A", k.boxA, {0, 0}, k.turnA);
        if (!k.bFirst) make("B", k.boxB, k.posB, k.turnB);
        // The recorder goes on A in either order of creation, so the listener stays the same while
        // Box2D's order of the pair changes.
        auto* seen = a->AddComponent<Recorder>();
        // The first step gives the enter. The second gives the stay, whose point is compared with
        // the contact as that step left it.
        Steps(2);
        ASSERT_EQ(seen->Count("stay"), 1);

        // The world holds a single pair here, so whichever touching contact the loop ends on is
        // the right one.
        const b2Contact* touching = nullptr;
        for (const b2Contact* c = Engine::Current().physics().world().GetContactList(); c; c = c->GetNext())
            if (c->IsTouching()) touching = c;
        ASSERT_NE(touching, nullptr);
        b2WorldManifold wm;
        touching->GetWorldManifold(&wm);
        const int n = touching->GetManifold()->pointCount;
        ++kinds[touching->GetManifold()->type];
        // A contact with two points is expected to be reported at the middle between them, one
        // with a single point at that point.
        const b2Vec2 want = n == 1 ? wm.points[0] : 0.5f * (wm.points[0] + wm.points[1]);
        EXPECT_NEAR(seen->last.point.x, want.x, 1e-5f);
        EXPECT_NEAR(seen->last.point.y, want.y, 1e-5f);
    }
    EXPECT_GT(kinds[b2Manifold::e_circles], 0);
    EXPECT_GT(kinds[b2Manifold::e_faceA], 0);
    EXPECT_GT(kinds[b2Manifold::e_faceB], 0);
}

TEST_F(PhysicsTest, BodiesAtRestStillTouchWhileAsleep) {
    auto* hero = Ball("Hero", {0.1f, 0});
    auto* push = hero->AddComponent<Pusher>();
    push->step = {0.05f, 0};
    auto* heroLog = hero->AddComponent<Recorder>();
    Box("Wall", {1, 0});
    // The centres are 0.78 apart and the radii add up to 0.8, so the balls overlap by 0.02 and
    // touch from the start.
    auto* other = Ball("Other", {0.1f, 0.78f}); // pressing on the hero from above
    auto* otherLog = other->AddComponent<Recorder>();
    Steps(5);
    // The pushing has to end first, as a body that is moved in each step does not come to rest.
    push->enabled(false);
    // 60 steps are 1.2 seconds, well over the half second of rest that Box2D asks for.
    Steps(60); // long enough to fall asleep
    // Emptied so that the counts below cover just the 30 steps that follow, in which the bodies
    // are asleep.
    heroLog->log.clear();
    otherLog->log.clear();

    Steps(30);
    // Two partners over 30 steps make 60 stays for the hero, while the other ball touches the hero
    // alone and gets 30.
    EXPECT_EQ(heroLog->Count("stay"), 60) << "the wall and the other ball, every step";
    EXPECT_EQ(otherLog->Count("stay"), 30) << "the hero, once a step";
    EXPECT_EQ(heroLog->Count("enter"), 0);
    EXPECT_NEAR(hero->transform().position().x, 0.1f, 0.02f);
}

// The world writes a moving body's place back in world space, whatever its parent's place, turn
// and scale, and leaves its depth alone.
TEST_F(PhysicsTest, AMovingBodyUnderATurnedScaledParentKeepsItsDepth) {
    auto* root = GameObject::Create("Root");
    root->transform().position({5, 2, 3});
    root->transform().localEulerAngles({0, 0, 90});
    root->transform().localScale({2, 2, 1});
    auto* ball = Ball("Ball", {7, 2});
    // Passing true keeps the ball at its world place (7, 2) under the new parent, which is what
    // the final x rests on: 7 + 10 * 0.1 = 8.
    ball->SetParent(root, true);
    // Sets the depth in the parent's space and leaves x and y as they are. With the parent at z =
    // 3 and a z scale of 1, the world depth becomes 3.5.
    ball->transform().localPosition(
        {ball->transform().localPosition().x, ball->transform().localPosition().y, 0.5f});
    ball->AddComponent<Pusher>()->step = {0.1f, 0};
    Steps(10);
    const Vector3 world = ball->transform().position();
    EXPECT_NEAR(world.x, 8, 1e-4f);
    EXPECT_NEAR(world.y, 2, 1e-4f);
    EXPECT_EQ(ball->transform().localPosition().z, 0.5f);
    EXPECT_FLOAT_EQ(world.z, 3.5f);
}

TEST_F(PhysicsTest, BodyMovedIntoAWallStopsAtIt) {
    struct Case {
        float step, wallX, wallWidth;
    };
    // In the second case a single move of 1.0 is longer than the wall is thick (0.2), so a body
    // that was simply placed at its target could end up on the far side.
    for (Case k : {Case{0.2f, 3.0f, 1.0f}, Case{1.0f, 3.0f, 0.2f}}) {
        Engine::Current().Reset();
        auto* hero = Ball("Hero", {0, 0});
        hero->AddComponent<Pusher>()->step = {k.step, 0};
        Box("Wall", {k.wallX, 0}, {k.wallWidth, 1});
        auto* rb = hero->GetComponent<Rigidbody2D>();

        // One step is too short to reach the wall in either case: the ball's centre can go to 2.1
        // and 2.5, and the steps are 0.2 and 1.0.
        Steps(1);
        EXPECT_NEAR(rb->position().x, k.step, 1e-4f) << "free space: the body reaches its target in one step";
        EXPECT_NEAR(hero->transform().position().x, k.step, 1e-4f);
        Steps(40);
        // Where the ball's centre comes to rest, its radius short of the wall's near face: 3 - 0.5
        // - 0.4 = 2.1 in the first case and 3 - 0.1 - 0.4 = 2.5 in the second. The checks allow
        // 0.01 beyond it and 0.05 before it.
        const float face = k.wallX - k.wallWidth / 2 - 0.4f;
        EXPECT_LE(rb->position().x, face + 0.01f) << "step " << k.step;
        EXPECT_GE(rb->position().x, face - 0.05f) << "step " << k.step;
        EXPECT_EQ(rb->velocity(), Vector2(0, 0)) << "the move leaves no velocity behind";
    }
}

TEST_F(PhysicsTest, TriggerEntryIsReportedOnceToBothSides) {
    // MovedTransform is a collider without a rigid body that a Slider carries along; the other two
    // get a Rigidbody2D and a velocity.
    enum Mover { Dynamic, Kinematic, MovedTransform };
    enum Target { StaticBox, KinematicBox, DynamicBall };
    struct Case {
        const char* name;
        Mover mover;
        bool moverTrigger;
        Target target;
        bool targetTrigger;
        bool reported;
    };
    // In the five reported cases exactly one side is a trigger, and it does not matter whether
    // that is the mover or the target. In the last case neither side is one, and a kinematic body
    // against a static wall then gives no report of any kind. Box2D by itself makes no contact
    // between two bodies of which neither is dynamic.
    const Case cases[] = {
        {"dynamic body into a static trigger", Dynamic, false, StaticBox, true, true},
        {"kinematic trigger into a static wall", Kinematic, true, StaticBox, false, true},
        {"kinematic body into a static trigger", Kinematic, false, StaticBox, true, true},
        {"kinematic trigger into a kinematic body", Kinematic, true, KinematicBox, false, true},
        {"trigger moved by its transform into a resting body", MovedTransform, true, DynamicBall, false,
         true},
        {"kinematic body into a static wall", Kinematic, false, StaticBox, false, false},
    };
    for (const Case& k : cases) {
        Engine::Current().Reset();
        GameObject* mover = nullptr;
        if (k.mover == MovedTransform) {
            mover = Box("Mover", {-3, 0}, {0.5f, 0.5f}, "Projectiles", k.moverTrigger);
            mover->AddComponent<Slider>()->step = {0.1f, 0};
        } else {
            mover = Box("Mover", {-3, 0}, {0.5f, 0.5f}, "Projectiles", k.moverTrigger);
            auto* rb = mover->AddComponent<Rigidbody2D>();
            rb->bodyType(k.mover == Dynamic ? RigidbodyType2D::Dynamic : RigidbodyType2D::Kinematic);
            rb->gravityScale(0);
            // A speed of 5 over steps of 0.02 is 0.1 a step, the same pace as the Slider's, so one
            // number of steps suits all cases.
            rb->velocity({5, 0});
        }
        GameObject* target = nullptr;
        if (k.target == DynamicBall) {
            target = Ball("Target", {1.5f, 0}, 0.5f);
        } else {
            target = Box("Target", {1.5f, 0}, {1, 1}, "Walls", k.targetTrigger);
            if (k.target == KinematicBox)
                target->AddComponent<Rigidbody2D>()->bodyType(RigidbodyType2D::Kinematic);
        }
        auto* moverLog = mover->AddComponent<Recorder>();
        auto* targetLog = target->AddComponent<Recorder>();

        // 80 steps of 0.1 carry the mover from x = -3 to 5. The target spans 1 to 2, so the mover
        // enters and leaves it within the run, and the leaving must not add a second report.
        Steps(80); // right through and out again; a resting target has long gone to sleep on the way
        const int expected = k.reported ? 1 : 0;
        EXPECT_EQ(moverLog->Count("trigger"), expected) << k.name;
        EXPECT_EQ(targetLog->Count("trigger"), expected) << k.name;
        // Trigger pairs are reported through the trigger handler alone, without collision reports
        // beside it.
        EXPECT_EQ(moverLog->Count("enter") + moverLog->Count("stay"), 0) << k.name;
        EXPECT_GT(mover->transform().position().x, 3.0f) << k.name << ": triggers never stop anything";
        if (k.reported) {
            EXPECT_EQ(moverLog->last.gameObject.get(), target) << k.name;
        }
    }
}

TEST_F(PhysicsTest, NoReportsOnceAPartyIsDestroyedOrSwitchedOff) {
    struct Case {
        const char* name;
        std::function<void(GameObject* hero, GameObject* wall)> act;
    };
    const Case cases[] = {
        {"wall destroyed", [](GameObject*, GameObject* w) { GameObject::Destroy(w); }},
        {"wall collider disabled",
         [](GameObject*, GameObject* w) { w->GetComponent<Collider2D>()->enabled(false); }},
        {"wall deactivated", [](GameObject*, GameObject* w) { w->SetActive(false); }},
        {"hero destroyed", [](GameObject* h, GameObject*) { GameObject::Destroy(h); }},
        {"hero collider disabled",
         [](GameObject* h, GameObject*) { h->GetComponent<Collider2D>()->enabled(false); }},
        {"hero body not simulated",
         [](GameObject* h, GameObject*) { h->GetComponent<Rigidbody2D>()->simulated(false); }},
        {"both listeners disabled",
         [](GameObject* h, GameObject* w) {
             h->GetComponent<Recorder>()->enabled(false);
             w->GetComponent<Recorder>()->enabled(false);
         }},
    };
    for (const Case& k : cases) {
        Engine::Current().Reset();
        auto* hero = Ball("Hero", {0.1f, 0});
        hero->AddComponent<Pusher>()->step = {0.05f, 0};
        auto* wall = Box("Wall", {1, 0});
        auto* heroLog = hero->AddComponent<Recorder>();
        auto* wallLog = wall->AddComponent<Recorder>();
        // Gets the enter out of the way, so that the reports of the next frame are stays, the kind
        // that react waits for.
        Steps(1);
        ASSERT_EQ(heroLog->Count("enter"), 1) << k.name;

        // Whichever side hears of the next step's contact first switches a party off. The other side
        // must not hear of it, nor anybody of the later steps. (Counted here: a destroyed party's
        // recorder goes with it at the end of the frame.)
        int stays = 0;
        // The kind is tested before the counter goes up, so only stays are counted, and act runs
        // at the first one alone. The same function serves both recorders and shares one counter,
        // since either side may be told first.
        auto react = [&](const char* kind, const Collision2D&) {
            if (std::string_view(kind) == "stay" && ++stays == 1) k.act(hero, wall);
        };
        heroLog->react = react;
        wallLog->react = react;
        // Left alone, two listeners over three steps would give six stays, so a count of 1 shows
        // that both the other side and the later steps were silenced.
        Engine::Current().Frame(3 * kStep); // three steps in one frame: removal waits for its end
        EXPECT_EQ(stays, 1) << k.name;
    }
}

TEST_F(PhysicsTest, ColliderSwitchedOffAndOnWithinAFrameKeepsItsContact) {
    // A monster switches its own collider off around each probe, so the probe does not find itself.
    class Prober : public Behaviour {
    public:
        std::vector<std::string> seenOff, seenOn;
        void Update() override {
            auto* col = gameObject().GetComponent<Collider2D>();
            const Vector2 c = transform().position();
            // Being switched off has to count for queries at once, without a step in between;
            // otherwise the probe would find the monster and not the wall.
            col->enabled(false);
            RaycastHit2D hit = Physics2D::Linecast(c, c + Vector2{2, 0}, Physics2D::AllLayers);
            seenOff.push_back(hit ? hit.gameObject->name() : "");
            col->enabled(true);
            hit = Physics2D::Linecast(c, c + Vector2{2, 0}, Physics2D::AllLayers);
            // The line starts at the centre of the monster's own collider, so with the collider on
            // again the first hit is the monster itself at distance 0.
            seenOn.push_back(hit && hit.distance == 0 ? hit.gameObject->name() : "");
        }
    };
    auto* monster = Ball("Monster", {0.1f, 0});
    monster->AddComponent<Pusher>()->step = {0.02f, 0};
    auto* probe = monster->AddComponent<Prober>();
    auto* log = monster->AddComponent<Recorder>();
    Box("Wall", {1, 0});

    Steps(5);
    EXPECT_EQ(probe->seenOff, std::vector<std::string>(5, "Wall"));
    EXPECT_EQ(probe->seenOn, std::vector<std::string>(5, "Monster"));
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("stay"), 4) << "toggling between two steps leaves the contact alone";

    // Off for whole steps ends the contact; back on, it starts again.
    probe->enabled(false);
    monster->GetComponent<Collider2D>()->enabled(false);
    // With its collider off nothing holds the monster back, and the pusher moves it on by 0.02 in
    // each of these steps.
    Steps(2);
    EXPECT_EQ(log->Count("stay"), 4);
    monster->GetComponent<Pusher>()->step = {};
    // Puts the monster back where it just touches the wall: 0.1 plus the radius 0.4 reaches the
    // face at 0.5. The pusher's step is now zero, so it stays there.
    monster->GetComponent<Rigidbody2D>()->position({0.1f, 0});
    monster->GetComponent<Collider2D>()->enabled(true);
    Steps(3);
    EXPECT_EQ(log->Count("enter"), 2);
}

TEST_F(PhysicsTest, LinecastsFindHitsByLayerNearestFirst) {
    // Made out of order on purpose: the result is sorted by distance, not by creation.
    auto* far = Box("Far", {6, 0}, {1, 1}, "Walls");
    auto* enemy = Box("Enemy", {4, 0}, {1, 1}, "Enemies");
    auto* near = Box("Near", {2, 0}, {1, 1}, "Walls");
    auto* hidden = Box("Hidden", {3, 0}, {0.5f, 0.5f}, "Ignore Raycast");
    const unsigned walls = Layers::Mask({"Walls"});
    const unsigned wallsAndEnemies = Layers::Mask({"Walls", "Enemies"});

    RaycastHit2D hits[4];
    // The hidden box lies on the line as well, but its layer is not in the mask, so three of the
    // four boxes are hit.
    ASSERT_EQ(Physics2D::Linecast({0, 0}, {10, 0}, wallsAndEnemies, hits, 4), 3);
    EXPECT_EQ(hits[0].gameObject, near);
    EXPECT_EQ(hits[1].gameObject, enemy);
    EXPECT_EQ(hits[2].gameObject, far);
    // The near box is centred at 2 with half a width of 0.5, so its face is at 1.5; on a line of
    // length 10 that is the fraction 0.15.
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[0].fraction, 0.15f, 1e-4f);
    EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-4f);
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
    EXPECT_EQ(hits[0].collider, near->GetComponent<Collider2D>());

    RaycastHit2D one[1];
    // The return value is the number of hits written, not the number of colliders on the line:
    // three are in the way here and the result is 1. Seen from x = 10, the far box comes first.
    ASSERT_EQ(Physics2D::Linecast({10, 0}, {0, 0}, wallsAndEnemies, one, 1), 1);
    EXPECT_EQ(one[0].gameObject, far) << "a buffer of one keeps the nearest hit";
    ASSERT_EQ(Physics2D::Linecast({0, 0}, {10, 0}, Layers::Mask({"Enemies"}), one, 1), 1);
    EXPECT_EQ(one[0].gameObject, enemy);
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {1, 0}, walls, one, 1), 0) << "too short to reach";

    // A line that starts inside a collider hits it at distance 0, once.
    ASSERT_EQ(Physics2D::Linecast({2, 0.2f}, {10, 0.2f}, walls, hits, 4), 2);
    EXPECT_EQ(hits[0].gameObject, near);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector2(2, 0.2f));
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
    EXPECT_EQ(hits[1].gameObject, far);

    // A line of no length finds what holds its point.
    ASSERT_EQ(Physics2D::Linecast({6, 0.3f}, {6, 0.3f}, walls, one, 1), 1);
    EXPECT_EQ(one[0].gameObject, far);
    // x = 5 is in the gap between the enemy, which ends at 4.5, and the far box, which starts at
    // 5.5.
    EXPECT_EQ(Physics2D::Linecast({5, 0}, {5, 0}, walls, one, 1), 0);

    // Default layers: everything but "Ignore Raycast".
    EXPECT_FALSE(Physics2D::Linecast({2.6f, 0}, {3.4f, 0}));
    // From 2.6 to 3.4 the line fits between the near box, which ends at 2.5, and the enemy, which
    // starts at 3.5. The hidden box, from 2.75 to 3.25, is thus the one thing it can meet.
    EXPECT_EQ(Physics2D::Linecast({2.6f, 0}, {3.4f, 0}, Physics2D::AllLayers).gameObject, hidden);
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).gameObject, near);

    // Disabled colliders, inactive and destroyed objects are not in the way, from that moment on.
    near->GetComponent<Collider2D>()->enabled(false);
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).gameObject, enemy);
    enemy->SetActive(false);
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).gameObject, far);
    GameObject::Destroy(far);
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {10, 0}));
}

TEST_F(PhysicsTest, LinecastsAgreeWithABruteForceReference) {
    // Every shape tested against every line, the plain way.
    struct Shape {
        GameObject* go;
        bool circle;
        Vector2 c, half;
        float r;
        float Hit(Vector2 a, Vector2 b) const { // fraction of the first contact, or -1
            const Vector2 d = b - a;
            if (circle) {
                const Vector2 m = a - c;
                if (m.sqrMagnitude() <= r * r) return 0;
                // Solves A t² + 2 B t + C = 0 for the points where the line crosses the circle;
                // the smaller root is the entry. For a line from (0, 0) to (10, 0) and a circle of
                // radius 1 at (5, 0), A = 100, B = -50 and C = 24, so t = (50 - 10) / 100 = 0.4. A
                // line of no length that starts outside would make A zero, so none may be passed
                // in.
                const float A = d.sqrMagnitude(), B = Vector2::Dot(m, d), C = m.sqrMagnitude() - r * r;
                const float disc = B * B - A * C;
                if (disc < 0) return -1;
                const float t = (-B - std::sqrt(disc)) / A;
                return t >= 0 && t <= 1 ? t : -1;
            }
            const Vector2 lo = c - half, hi = c + half;
            if (a.x >= lo.x && a.x <= hi.x && a.y >= lo.y && a.y <= hi.y) return 0;
            // The part of the line inside the box is narrowed axis by axis. For a box from 4 to 6
            // across and -1 to 1 up, and a line from (0, 0) to (10, 0), x leaves 0.4 to 0.6 and y
            // changes nothing, so the hit is at 0.4.
            float t0 = 0, t1 = 1;
            for (int axis = 0; axis < 2; ++axis) {
                const float p = axis ? a.y : a.x, v = axis ? d.y : d.x, l = axis ? lo.y : lo.x,
                            h = axis ? hi.y : hi.x;
                // A line that does not move along this axis would mean a division by zero. It is
                // either within the box's range here, and the other axis decides, or it misses the
                // box.
                if (v == 0) {
                    if (p < l || p > h) return -1;
                    continue;
                }
                float ta = (l - p) / v, tb = (h - p) / v;
                if (ta > tb) std::swap(ta, tb);
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
            }
            // Equal ends count as a hit, so a line that just grazes a corner is expected to be
            // reported.
            return t0 <= t1 ? t0 : -1;
        }
    };
    std::vector<Shape> shapes;
    std::uint32_t seed = 12345;
    // A generator with a fixed seed, so each run draws the same sequence of numbers. Unsigned
    // arithmetic wraps round by definition. Dropping the low 8 bits leaves 24, which a float holds
    // exactly, and dividing by 2^24 gives a value from 0 to just under 1.
    auto rnd = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(seed >> 8) / float(1u << 24);
    };
    // Adds the collider and its reference entry together. A collider missing from shapes would
    // make the two sides of the comparison disagree.
    auto box = [&](Vector2 c, Vector2 size) {
        auto* go = Box("Box", c, size);
        shapes.push_back({go, false, c, size / 2, 0});
    };
    // Whole-number centres put the tiles' faces at halves. Two tiles may land on the same spot.
    for (int i = 0; i < 300; ++i)
        box({std::floor(rnd(0, 40)), std::floor(rnd(0, 40))}, {1, 1}); // tiles
    for (int i = 0; i < 40; ++i)
        box({rnd(0, 40), rnd(0, 40)}, {rnd(0.2f, 3), rnd(0.2f, 3)});
    for (int i = 0; i < 40; ++i) {
        const Vector2 c{rnd(0, 40), rnd(0, 40)};
        const float r = rnd(0.2f, 1.5f);
        auto* go = GameObject::Create("Ball");
        go->transform().position(c);
        go->AddComponent<CircleCollider2D>()->radius(r);
        shapes.push_back({go, true, c, {}, r});
    }
    // The crowd is larger than the buffer of eight used below, so a line through it makes the
    // query choose the nearest hits.
    for (int i = 0; i < 40; ++i) { // a crowd in one cell
        const Vector2 c{10.1f + rnd(-0.05f, 0.05f), 10.2f + rnd(-0.05f, 0.05f)};
        auto* go = GameObject::Create("Crowd");
        go->transform().position(c);
        go->AddComponent<CircleCollider2D>()->radius(0.2f);
        shapes.push_back({go, true, c, {}, 0.2f});
    }
    // This box and the next must stay the last two entries: the loops further down stop two short
    // of the end in order to leave them alone.
    box({20, 41}, {60, 2});     // covers too many cells for the grid: always tested
    box({2.0e6f, 0}, {10, 10}); // too far out for the grid: the world's tree answers

    // Asks the reference and the query about the same line and compares fractions rather than
    // objects, as stacked shapes can be hit at the same distance. An ASSERT in here leaves the
    // lambda only, which is why the callers look at HasFatalFailure.
    auto check = [&](Vector2 a, Vector2 b) {
        std::vector<float> expected;
        for (const Shape& s : shapes)
            if (float t = s.Hit(a, b); t >= 0) expected.push_back(t);
        std::sort(expected.begin(), expected.end());
        // The query keeps the nearest hits when its buffer is full, so the reference is cut to the
        // same eight, after sorting.
        if (expected.size() > 8) expected.resize(8);
        RaycastHit2D hits[8];
        const int n = Physics2D::Linecast(a, b, Physics2D::AllLayers, hits, 8);
        ASSERT_EQ(n, int(expected.size()))
            << "from (" << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(hits[i].fraction, expected[size_t(i)], 2e-4f) << "hit " << i;
            if (i > 0) {
                EXPECT_LE(hits[i - 1].fraction, hits[i].fraction);
            }
        }
        RaycastHit2D one[1];
        // The same line once more with a buffer of one, which must still give the nearest hit and
        // not just the first one found.
        ASSERT_EQ(Physics2D::Linecast(a, b, Physics2D::AllLayers, one, 1), n > 0 ? 1 : 0);
        if (n > 0) {
            EXPECT_NEAR(one[0].fraction, expected[0], 2e-4f);
        }
    };
    for (int i = 0; i < 3000; ++i) {
        Vector2 a{rnd(-2, 42), rnd(-2, 44)};
        // Cells are centred on whole numbers like the tiles, so their borders lie at halves.
        if (i % 3 == 0) a = {std::floor(a.x) + 0.5f, a.y};      // on a cell border
        if (i % 5 == 0) a = {std::floor(a.x), std::floor(a.y)}; // a cell centre, as the actors probe from
        const float angle = rnd(0, 6.2831853f), length = rnd(0.05f, 12);
        Vector2 dir{std::cos(angle), std::sin(angle)};
        // Every fourth line runs along an axis: i = 0, 8, 16 go sideways and i = 4, 12, 20 up or
        // down. This reaches the case where one part of the direction is exactly zero, which
        // random angles would hardly produce.
        if (i % 4 == 0)
            dir = i % 8 ? Vector2{0, dir.y > 0 ? 1.0f : -1.0f} : Vector2{dir.x > 0 ? 1.0f : -1.0f, 0};
        // For i = 16, 40 and so on the line is horizontal and runs along the border; for i = 4, 28
        // and so on it is vertical and just starts on it.
        if (i % 12 == 4) a.y = std::floor(a.y) + 0.5f; // straight along a border
        check(a, a + dir * length);
        if (HasFatalFailure()) return;
    }
    // Probes that end exactly on a tile face, straight and slanted.
    for (const Shape& s : shapes) {
        // Picks out the unit tiles, whose faces lie at exact halves; round shapes and boxes of
        // other sizes are passed over.
        if (s.circle || s.half != Vector2(0.5f, 0.5f)) continue;
        // Goes from 2 to the left of the tile's centre to its left face and no further. The
        // reference takes t = 1 as a hit, so the query has to count an end that merely touches.
        check(s.c - Vector2{2, 0}, s.c - Vector2{0.5f, 0});
        check(s.c + Vector2{0.3f, 3}, s.c + Vector2{0.3f, 0.5f});
        check(s.c - Vector2{1.5f, 1.0f}, s.c - Vector2{0.5f, 0.25f});
        check(s.c + Vector2{0.5f, 0.5f}, s.c + Vector2{2.5f, -1.5f}); // from a corner, away from the tile
        check(s.c + Vector2{-1.5f, 2.5f}, s.c + Vector2{0.5f, 0.5f}); // onto a corner, grazing it
        if (HasFatalFailure()) return;
    }
    // Floats near 2,000,000 are 0.125 apart, so the whole-number offsets used here are still
    // exact. The first line crosses the box from outside, the second starts within it.
    check({2.0e6f - 20, 1}, {2.0e6f + 20, 1});
    check({2.0e6f, 1}, {2.0e6f + 20, 1});

    // Shapes moved by up to a cell and a half leave the cells they left and join those they reached.
    for (std::size_t i = 0; i + 2 < shapes.size(); ++i) { // not the wide and the far box
        // The reference entry and the transform have to move together, or the later checks would
        // compare different places.
        shapes[i].c += Vector2{rnd(-1.5f, 1.5f), rnd(-1.5f, 1.5f)};
        shapes[i].go->transform().position(shapes[i].c);
    }
    auto randomChecks = [&] {
        for (int i = 0; i < 1500; ++i) {
            const Vector2 a{rnd(-2, 42), rnd(-2, 44)};
            const float angle = rnd(0, 6.2831853f), length = rnd(0.05f, 6);
            check(a, a + Vector2{std::cos(angle), std::sin(angle)} * length);
            if (HasFatalFailure()) return;
        }
        check({8, 10.2f}, {12, 10.2f}); // through where the crowd stood
    };
    // Lets the world take in the new positions before the queries ask about them.
    Steps(1);
    randomChecks();
    if (HasFatalFailure()) return;
    // Every third shape gone: the others fill its places in the cells.
    for (std::size_t i = 0; i + 2 < shapes.size(); i += 2) {
        // Erasing moves the later entries down by one, so a stride of 2 takes out the former
        // entries 0, 3, 6 and so on. The object is destroyed first because the pointer to it is
        // held in the entry that is erased next.
        GameObject::Destroy(shapes[i].go);
        shapes.erase(shapes.begin() + long(i));
    }
    Steps(1);
    randomChecks();
}

TEST_F(PhysicsTest, LinecastsFollowTurnedShapes) {
    auto* diamond = Box("Diamond", {5, 0}); // a tile turned by 45 degrees
    diamond->transform().eulerAngles({0, 0, 45});
    // Brings the turn into the world without running a step, so that the query below meets the
    // diamond and not the upright tile.
    Physics2D::SyncTransforms();
    RaycastHit2D hit = Physics2D::Linecast({0, 0}, {10, 0});
    ASSERT_TRUE(hit);
    // Half the diagonal of a unit square is sqrt(0.5), about 0.7071, so the left corner is at x =
    // 4.2929.
    EXPECT_NEAR(hit.point.x, 5 - std::sqrt(0.5f), 1e-4f);
    // The diamond holds the points whose distances from its centre along x and y add up to at most
    // 0.7071. Here they are 0.6 and 0.6, which makes 1.2, although each alone is within the
    // bounds.
    EXPECT_FALSE(Physics2D::Linecast({4.4f, 0.6f}, {4.4f, 2})) << "inside the bounds but outside the diamond";
    EXPECT_TRUE(Physics2D::Linecast({5, 0.5f}, {5, 2})) << "starts inside";
}

TEST_F(PhysicsTest, LinecastsSeeTriggersUnlessAskedNotTo) {
    auto* key = Box("Key", {2, 0}, {0.5f, 0.5f}, "Items", true);
    const unsigned items = Layers::Mask({"Items"});
    RaycastHit2D hit[1];
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {3, 0}, items, hit, 1), 1);
    EXPECT_EQ(hit[0].gameObject, key);
    // A shared setting that would reach into later tests; the fixture's teardown switches it on
    // again.
    Physics2D::queriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {3, 0}, items, hit, 1), 0);
}

TEST_F(PhysicsTest, PointQueriesPickTheColliderNearestTheCamera) {
    auto* floor = Box("Floor", {0, 0}, {4, 4}, "Default");
    auto* chest = Box("Chest", {0, 0}, {1, 1}, "Items");
    // The lower z is nearer to the camera, so the chest at -1 lies in front of the floor at 0.
    chest->transform().position({0, 0, -1});
    // Nearest of all at -2, yet its layer is left out by default, so the picks below must look
    // past it.
    Box("Hidden", {0, 0}, {1, 1}, "Ignore Raycast")->transform().position({0, 0, -2});

    EXPECT_EQ(Physics2D::PickObject({0.2f, 0.2f}), chest);
    EXPECT_EQ(Physics2D::PickObject({1.5f, 1.5f}), floor);
    EXPECT_EQ(Physics2D::PickObject({3, 3}), nullptr);
    // The mask leaves out the chest's layer, so the floor is found although the chest lies in
    // front of it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, Layers::Mask({"Default"})), floor->GetComponent<Collider2D>());
    EXPECT_TRUE(chest->GetComponent<Collider2D>()->OverlapPoint({0.4f, -0.4f}));
    EXPECT_FALSE(chest->GetComponent<Collider2D>()->OverlapPoint({0.6f, 0}));
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    const int hero = Layers::NameToLayer("Hero"), enemies = Layers::NameToLayer("Enemies");
    // The round with false comes last on purpose of order: it undoes the rule set by the first
    // round, so the two layers collide again for later tests.
    for (bool ignore : {true, false}) {
        Engine::Current().Reset();
        Physics2D::IgnoreLayerCollision(hero, enemies, ignore);
        // Asked with the layers the other way round, as the rule holds for the pair and not for
        // one direction.
        EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(enemies, hero), ignore);
        auto* a = Ball("A", {0, 0}, 0.4f, RigidbodyType2D::Dynamic, "Hero");
        auto* b = Ball("B", {3, 0}, 0.4f, RigidbodyType2D::Dynamic, "Enemies");
        a->GetComponent<Rigidbody2D>()->velocity({3, 0});
        b->GetComponent<Rigidbody2D>()->velocity({-3, 0});
        auto* log = a->AddComponent<Recorder>();
        // 60 steps are 1.2 seconds, in which a free ball covers 3.6. With the rule on, A ends near
        // 3.6 and B near -0.6, so they have changed sides; otherwise they meet on the way.
        Steps(60);
        if (ignore) {
            EXPECT_GT(a->transform().position().x, b->transform().position().x);
            EXPECT_TRUE(log->log.empty());
        } else {
            EXPECT_LT(a->transform().position().x, b->transform().position().x);
            EXPECT_EQ(log->Count("enter"), 1);
        }
    }
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(hero, enemies));
}

TEST_F(PhysicsTest, InterpolatedBodiesAreDrawnBetweenTheLastTwoSteps) {
    // What the transform reads during the physics steps of a frame.
    class Watcher : public Behaviour {
    public:
        std::vector<float> fixedX;
        void FixedUpdate() override { fixedX.push_back(transform().position().x); }
    };
    auto* smooth = Ball("Smooth", {0, 0});
    auto* plain = Ball("Plain", {0, 5});
    auto* rb = smooth->GetComponent<Rigidbody2D>();
    rb->interpolate(true);
    rb->velocity({1, 0});
    plain->GetComponent<Rigidbody2D>()->velocity({1, 0});
    auto* watcher = smooth->AddComponent<Watcher>();

    Engine::Current().Frame(kStep); // step 1: 0 -> 0.02, no time left over
    Engine::Current().Frame(0.01f); // no step; half way to the next one
    // Half of a 0.02 step has built up: 0.01 / 0.02 = 0.5.
    EXPECT_NEAR(Time::fixedAlpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(rb->position().x, 0.02f, 1e-5f);
    // Drawn between the last two steps: 0 + 0.5 * (0.02 - 0) = 0.01, while the body itself is
    // already at 0.02.
    EXPECT_NEAR(smooth->transform().position().x, 0.01f, 1e-5f);
    EXPECT_NEAR(plain->transform().position().x, 0.02f, 1e-5f)
        << "without interpolation the transform is the body";
    // The 0.01 left from before and this 0.015 make 0.025: one step, with 0.005 over. The drawn
    // place is then 0.02 + 0.25 * 0.02 = 0.025.
    Engine::Current().Frame(0.015f); // step 2: 0.02 -> 0.04, a quarter step left over
    EXPECT_NEAR(rb->position().x, 0.04f, 1e-5f);
    EXPECT_NEAR(smooth->transform().position().x, 0.025f, 1e-5f);
    ASSERT_EQ(watcher->fixedX.size(), 2u);
    // Before step 2 the transform showed the drawn 0.01. It has to be set back to the body's 0.02
    // before FixedUpdate runs, or movement code would work from a place the body is not at.
    EXPECT_NEAR(watcher->fixedX[1], 0.02f, 1e-5f) << "the physics steps see the simulation, not the drawing";

    // Moving the transform teleports the body; no trail is drawn from the old place.
    smooth->transform().position({10, 0, 0});
    // The time left over is now 0.005 + 0.01 = 0.015, still short of a step, so the transform must
    // read exactly the place it was given.
    Engine::Current().Frame(0.01f); // no step
    EXPECT_NEAR(smooth->transform().position().x, 10.0f, 1e-5f);
    // The step takes the body from 10 to 10.02, which shows that its velocity outlived the
    // teleport; a quarter of the way is drawn, at 10.005.
    Engine::Current().Frame(0.01f); // step 3 starts from the new place, a quarter step left over
    EXPECT_NEAR(rb->position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(smooth->transform().position().x, 10.005f, 1e-4f);
}

TEST_F(PhysicsTest, TransformChangesReachTheWorld) {
    auto* level = GameObject::Create("Level");
    auto* wall = Box("Wall", {2, 0});
    wall->SetParent(level);
    // Gives the x of the first hit on a line along y = 0, or -1 for none, which no real hit can
    // have as the line runs from 0 to 20.
    auto hitX = [] {
        RaycastHit2D hit = Physics2D::Linecast({0, 0}, {20, 0});
        return hit ? hit.point.x : -1.0f;
    };
    EXPECT_NEAR(hitX(), 1.5f, 1e-4f);
    wall->transform().position({5, 0, 0});
    Physics2D::SyncTransforms();
    EXPECT_NEAR(hitX(), 4.5f, 1e-4f);
    wall->transform().localScale({2, 2, 1});
    Steps(1);
    // The unit box now reaches 1 to either side of its centre at 5, so its face is at 4.
    EXPECT_NEAR(hitX(), 4.0f, 1e-4f) << "the scale applies to the shape";
    level->transform().position({1, 0, 0});
    Steps(1);
    // The parent moved by 1 takes the wall's centre to 6 and its face to 5.
    EXPECT_NEAR(hitX(), 5.0f, 1e-4f) << "a parent's move carries its children's colliders";
    level->SetActive(false);
    Steps(1);
    EXPECT_EQ(hitX(), -1.0f);

    // Moved before the world first took it in, and moved again after.
    level->SetActive(true);
    wall->transform().localScale({1, 1, 1});
    auto* late = Box("Late", {12, 0});
    // Moved before any step has run, so the world must take the box in at 8 and not where it was
    // first placed.
    late->transform().position({8, 0, 0});
    Steps(1);
    // Beyond the end of the line at 20, so the wall no longer hides the late box, whose face is at
    // 8 - 0.5 = 7.5.
    wall->transform().position({30, 0, 0});
    Physics2D::SyncTransforms();
    EXPECT_NEAR(hitX(), 7.5f, 1e-4f);
    late->transform().position({9, 0, 0});
    Physics2D::SyncTransforms();
    EXPECT_NEAR(hitX(), 8.5f, 1e-4f);
}

TEST_F(PhysicsTest, BodiesLeaveTheWorldWithTheirObjectOrComponent) {
    PhysicsWorld& world = Engine::Current().physics();
    auto* door = Box("Door", {2, 0});
    auto* hero = Ball("Hero", {-3, 0});
    Steps(1);
    // One body for the hero and one for the door, which has a collider but no Rigidbody2D.
    const std::size_t bodies = world.BodyCount();
    ASSERT_EQ(bodies, 2u);

    // Destroys the component, not the object: the body goes with its last collider, while the door
    // can still be found by name.
    GameObject::Destroy(door->GetComponent<Collider2D>());
    Steps(1);
    EXPECT_EQ(world.BodyCount(), 1u);
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {5, 0}));
    EXPECT_NE(GameObject::Find("Door"), nullptr);

    // Without its rigid body the collider stays behind as a static body.
    GameObject::Destroy(hero->GetComponent<Rigidbody2D>());
    Steps(1);
    EXPECT_EQ(world.BodyCount(), 1u);
    // The static body that is left stays at the hero's place, x = -3, within this line.
    EXPECT_EQ(Physics2D::Linecast({-5, 0}, {0, 0}).gameObject, hero);
    GameObject::Destroy(hero);
    Steps(1);
    EXPECT_EQ(world.BodyCount(), 0u);
}

TEST_F(PhysicsTest, HandlersMayDestroyAndCreateBodies) {
    // A shot hits a wall, goes, and leaves a blast that hurts a hero standing next to the wall.
    auto* hero = Ball("Hero", {2, 1.2f});
    auto* heroLog = hero->AddComponent<Recorder>();
    auto* wall = Box("Wall", {3, 0});
    auto* shot = Box("Shot", {0, 0}, {0.3f, 0.3f}, "Projectiles", true);
    auto* rb = shot->AddComponent<Rigidbody2D>();
    rb->bodyType(RigidbodyType2D::Kinematic);
    rb->velocity({6, 0});
    auto* shotLog = shot->AddComponent<Recorder>();
    GameObject* blast = nullptr;
    bool blastSeenAtOnce = false;
    int shotReports = 0; // counted here: the shot's recorder goes with the shot
    // Runs in the middle of a physics step, while reports are being handed out, so destroying,
    // creating and querying must all work from here.
    shotLog->react = [&](const char*, const Collision2D& c) {
        ++shotReports;
        // Once the blast exists, a further report would create a second one; reports about
        // anything but the wall are counted and otherwise ignored.
        if (c.gameObject.get() != wall || blast) return;
        // The removal itself waits for the end of the frame, so the recorder that holds this
        // handler lives on while the rest of it runs.
        GameObject::Destroy(shot);
        blast = GameObject::Create("Explosion");
        // Covers 1.7 to 2.7 across and 0 to 1 up. The hero's lowest point is at 1.2 - 0.4 = 0.8,
        // so the two overlap by 0.2.
        blast->transform().position(Vector3(2.2f, 0.5f));
        auto* body = blast->AddComponent<Rigidbody2D>();
        body->gravityScale(0);
        body->freezeRotation(true);
        body->interpolate(true);
        auto* box = blast->AddComponent<BoxCollider2D>();
        box->size({1, 1});
        box->isTrigger(true);
        // Asks for the new collider within the same handler, before any further step has run.
        blastSeenAtOnce = Physics2D::OverlapPoint({2.2f, 0.5f}) == box;
    };
    // The shot moves 6 * 0.02 = 0.12 a step and its front reaches the wall's face at 2.5 after 20
    // steps, which leaves time for the blast to be reported.
    Steps(30);
    ASSERT_NE(blast, nullptr);
    EXPECT_TRUE(blastSeenAtOnce);
    // The shot overlaps the new blast as well, but it is already destroyed and must not be told of
    // it.
    EXPECT_EQ(shotReports, 1);
    EXPECT_EQ(GameObject::Find("Shot"), nullptr);
    EXPECT_EQ(heroLog->Count("trigger"), 1);
    EXPECT_EQ(heroLog->last.gameObject.get(), blast);
}

TEST_F(PhysicsTest, TemplatesReadPhysicsComponents) {
    // The component types have to be registered before the registry can create them by name.
    RegisterEngineComponents();
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<t>
        <Rigidbody2D bodyType="kinematic" gravityScale="0" angularDrag="0.5" freezeRotation="true" interpolate="true"/>
        <BoxCollider2D offsetX="0.5" offsetY="-0.25" sizeX="2" sizeY="0.5" isTrigger="true"/>
        <CircleCollider2D radius="0.3" enabled="false"/>
        <Rigidbody2D bodyType="Bouncy"/>
    </t>)"));
    auto* obj = GameObject::Create("Templated");
    // The node walks through the elements in document order, so the checks must keep the order of
    // the text above.
    auto node = doc.child("t").first_child();
    auto* rb = dynamic_cast<Rigidbody2D*>(ComponentRegistry::Create("Rigidbody2D", *obj, node));
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->gravityScale(), 0.0f);
    EXPECT_EQ(rb->angularDrag(), 0.5f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_TRUE(rb->interpolate());

    node = node.next_sibling();
    auto* box = dynamic_cast<BoxCollider2D*>(ComponentRegistry::Create("BoxCollider2D", *obj, node));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->offset(), Vector2(0.5f, -0.25f));
    EXPECT_EQ(box->size(), Vector2(2, 0.5f));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(box->enabled());
    EXPECT_EQ(box->attachedRigidbody(), nullptr) << "not in the world before the next step or query";
    // Takes the components into the world without a step, and this is what links the collider to
    // its rigid body.
    Physics2D::SyncTransforms();
    EXPECT_EQ(box->attachedRigidbody(), rb);

    node = node.next_sibling();
    auto* circle = dynamic_cast<CircleCollider2D*>(ComponentRegistry::Create("CircleCollider2D", *obj, node));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius(), 0.3f);
    EXPECT_FALSE(circle->enabled());

    // Started late, so that it holds just what the last element causes: an unknown bodyType gives
    // a dynamic body and a warning.
    LogCapture log;
    node = node.next_sibling();
    auto* odd = dynamic_cast<Rigidbody2D*>(
        ComponentRegistry::Create("Rigidbody2D", *GameObject::Create("Odd"), node));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(log.Contains("bodyType"));
}

TEST_F(PhysicsTest, AColliderAddedOntoASleepingBodyWakesItWhateverTheNumberOfMovingBodies) {
    for (int others : {0, 40}) {
        SCOPED_TRACE(others);
        Engine::Current().Reset();
        // The others stand 3 apart and far from the origin, so they touch nothing and merely raise
        // the number of bodies.
        for (int i = 0; i < others; ++i)
            Ball("Other", {100.0f + 3.0f * static_cast<float>(i), 50});
        GameObject* ball = Ball("Ball", {0, 0});
        auto* log = ball->AddComponent<Recorder>();
        Steps(100); // long at rest: asleep
        // The wall's left face is at 0.6 - 0.5 = 0.1 while the ball reaches to 0.4, so they
        // overlap by 0.3. To be clear of the wall the ball's centre has to go to about -0.3.
        Box("Wall", {0.6f, 0});
        Steps(10);
        EXPECT_EQ(log->Count("enter"), 1);
        EXPECT_LT(ball->transform().position().x, -0.2f) << "pushed out of the new wall";
        // A collider added far away changes nothing.
        const Vector3 before = ball->transform().position();
        // Taken as a second new collider while the ball rests beside the wall; it lies 30 away and
        // must not set the ball moving.
        Box("Far", {0, 30});
        Steps(5);
        EXPECT_NEAR(ball->transform().position().x, before.x, 1e-3f);
    }
}

TEST_F(PhysicsTest, ABodyNotSimulatedFromTheStartPushesNothing) {
    auto* resting = Ball("Resting", {0, 0});
    // The centres are 0.3 apart and the radii add up to 0.8, so two simulated balls would push
    // each other away at once.
    auto* ghost = Ball("Ghost", {0.3f, 0});
    auto* rb = ghost->GetComponent<Rigidbody2D>();
    rb->simulated(false); // before the world took it in
    Steps(20);
    // Compared exactly, since nothing at all may have moved the ball.
    EXPECT_EQ(resting->transform().position().x, 0.0f) << "the ghost's body takes no part";
    EXPECT_EQ(ghost->transform().position().x, 0.3f);
    rb->simulated(true);
    Steps(20);
    EXPECT_LT(resting->transform().position().x, -0.1f) << "simulated again, it pushes";
}
