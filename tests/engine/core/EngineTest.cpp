/*
 * Steps the current engine by hand with chosen frame times and checks the hooks, object lifetimes,
 * clock, scene changes and routines that follow. Counter behaviours write each hook to the vector
 * behind gTrace, which the fixture connects before a test and disconnects after resetting the
 * engine. Tests empty that trace between steps, so an expectation covers only what happened since.
 * Destruction requested by a test is carried out at the end of a frame, so many tests ask first,
 * run a frame and then look at what is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Points at the running fixture's trace and is null outside a test, in which case Log drops the
// hook.
std::vector<std::string>* gTrace = nullptr;

// Records every hook it receives, in order.
class Counter : public Behaviour {
public:
    // Prefix of every trace entry. On an active object Awake and OnEnable run inside AddComponent,
    // before a test can set the id, so those two are logged under "c" whatever the id becomes.
    std::string id = "c";
    int updates = 0, fixedUpdates = 0;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        Log("FixedUpdate");
    }
    void Update() override {
        ++updates;
        Log("Update");
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    const char* TypeName() const override { return "Counter"; }

private:
    void Log(const char* hook) {
        if (gTrace) gTrace->push_back(id + "." + hook);
    }
};

class Thrower : public Behaviour {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number tells how often the engine called, not how often
        // a call finished.
        ++updates;
        throw std::runtime_error("boom");
    }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // The engine is reset while gTrace still points at a live vector, so a hook that runs during
    // the reset has somewhere to write. The pointer is cleared afterwards because trace goes with
    // the fixture.
    void TearDown() override {
        Engine::Current().Reset();
        gTrace = nullptr;
    }
    std::vector<std::string> trace;
};

} // namespace

TEST_F(EngineTest, HookOrderFromCreationToDestruction) {
    auto* go = GameObject::Create("thing");
    go->AddComponent<Counter>();
    // Creation hooks run inside AddComponent.
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    trace.clear();
    // A fixed step is 0.02 s, so this frame holds exactly one and FixedUpdate shows up once, after
    // Start and before Update.
    Engine::Current().Frame(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}));
    trace.clear();
    GameObject::Destroy(go);
    EXPECT_TRUE(trace.empty()) << "destruction waits for the end of the frame";
    // The exact trace also shows that a behaviour whose object is marked destroyed gets no further
    // Update, even though a whole frame runs before the object goes.
    Engine::Current().Frame(0.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(EngineTest, DestroyTakesEffectAtEndOfFrameAndReferencesThenReadNull) {
    auto* go = GameObject::Create("doomed");
    go->tag("Enemy");
    Ref<GameObject> ref(go);
    auto* c = go->AddComponent<Counter>();
    Ref<Counter> cref(c);
    auto* child = GameObject::Create("child", go);
    Ref<GameObject> childRef(child);
    Ref<Component> asComponent(cref); // of a base type: the same object
    // Both asComponent and copy are made from other handles before the destruction, so each must
    // turn null by itself when the object goes.
    Ref<GameObject> copy = ref;
    Ref<GameObject> cleared(go);
    // Resetting lets go of this one handle only: the object and the other handles to it are
    // unaffected.
    cleared.reset();
    EXPECT_EQ(asComponent.get(), c);
    EXPECT_EQ(copy.get(), go);
    EXPECT_EQ(cleared.get(), nullptr);

    GameObject::Destroy(go);
    // Between the request and the end of the frame the object can still be read through its
    // handles, name and tag included, but it reports itself destroyed and Find passes it over.
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->name(), "doomed");
    EXPECT_EQ(ref->tag(), "Enemy");
    EXPECT_TRUE(ref->destroyed());
    EXPECT_TRUE(childRef->destroyed()) << "children go with their parent";
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);

    Engine::Current().Frame(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(cref.get(), nullptr);
    EXPECT_EQ(asComponent.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);

    // A new object made afterwards never revives the stale handle.
    GameObject::Create("doomed");
    EXPECT_FALSE(ref);
    // Counts the new "doomed" alone: the first one and its child have left the engine.
    EXPECT_EQ(Engine::Current().ObjectCount(), 1u);
}

TEST_F(EngineTest, StartRunsBeforeFirstUpdateEvenWhenAddedMidFrame) {
    class Spawner : public Behaviour {
    public:
        Counter* made = nullptr;
        void Update() override {
            // Makes one counter only, so the second frame adds no further hooks to the trace.
            if (!made) {
                made = GameObject::Create("late")->AddComponent<Counter>();
                made->id = "late";
            }
        }
    };
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    Engine::Current().Frame(0.01f);
    ASSERT_NE(s->made, nullptr);
    EXPECT_EQ(s->made->updates, 0) << "a behaviour made during Update waits for the next frame";
    trace.clear();
    Engine::Current().Frame(0.01f);
    ASSERT_GE(trace.size(), 2u);
    // Only the first entry is pinned down. Two frames of 0.01 s add up to one fixed step, so a
    // FixedUpdate may stand between Start and Update in this frame.
    EXPECT_EQ(trace[0], "late.Start");
    EXPECT_EQ(s->made->updates, 1);
}

TEST_F(EngineTest, FixedStepsFollowScaledTimeWithACap) {
    auto* c = GameObject::Create("c")->AddComponent<Counter>();
    struct Case {
        float scale, frameTime;
        int frames, expectedSteps;
    };
    // Expected steps are frames times frame time times scale, divided by the 0.02 s step. Two
    // frames of 0.05 s make 0.1 s and so 5 steps, which works only if the half step left over from
    // the first frame carries into the second. At half speed 10 × 0.02 × 0.5 is again 0.1 s, or 5
    // steps. The last case holds 50 steps in a single frame and expects the cap instead.
    for (Case k : {Case{1, 0.02f, 10, 10}, Case{1, 0.05f, 2, 5}, Case{0.5f, 0.02f, 10, 5},
                   Case{0, 0.02f, 10, 0}, Case{1, 1.0f, 1, Engine::MaxFixedStepsPerFrame}}) {
        Time::timeScale(k.scale);
        // One counter serves all the cases, so the fixed count starts again from zero while
        // updates are measured against a snapshot. The first four cases each use up a whole number
        // of steps, so no leftover time is meant to reach the next case.
        c->fixedUpdates = 0;
        int updatesBefore = c->updates;
        Engine::Current().RunFrames(k.frames, k.frameTime);
        EXPECT_EQ(c->fixedUpdates, k.expectedSteps) << "scale " << k.scale << " frame " << k.frameTime;
        EXPECT_EQ(c->updates - updatesBefore, k.frames) << "Update runs every frame, even at scale 0";
    }
}

TEST_F(EngineTest, TimeScaleZeroStopsGameTimeButNotRealTime) {
    Time::timeScale(0);
    float before = Time::time();
    Engine::Current().RunFrames(30, 1.0f / 30);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), before);
    // Thirty frames of 1/30 s make one second, measured from a clock that starts at zero for this
    // test. The tolerance takes up the rounding of the repeated float sums.
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
}

TEST_F(EngineTest, ExceptionsFromHooksAreLoggedAndSurvived) {
    LogCapture log;
    // The thrower is created ahead of the bystander, so an exception that broke off the update
    // pass would cost the bystander its calls.
    auto* t = GameObject::Create("Bomb")->AddComponent<Thrower>();
    auto* c = GameObject::Create("bystander")->AddComponent<Counter>();
    Engine::Current().RunFrames(3);
    // Three calls in three frames: throwing does not get a behaviour switched off.
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_TRUE(log.Contains("Bomb"));
    EXPECT_TRUE(log.Contains("Update: boom"));
}

TEST_F(EngineTest, SceneChangeKeepsTheSurvivingObjectOnly) {
    // Counts runs of either builder: one for the first scene and one for the second make the 2
    // expected below.
    int built = 0;
    SceneManager::Register("TestSceneA", [&] {
        ++built;
        GameObject::Create("a-thing");
    });
    SceneManager::Register("TestSceneB", [&] {
        ++built;
        GameObject::Create("b-thing");
    });
    // Outside a frame the scene is built before the call returns, which is why "a-thing" can be
    // found straight afterwards.
    SceneManager::LoadScene("TestSceneA");
    auto* project = GameObject::Create("Project");
    GameObject::DontDestroyOnLoad(project);
    // The child is not marked itself. It outlives the scene change because its parent does, and it
    // may be added after the parent was marked.
    auto* keptChild = GameObject::Create("settings", project);
    Ref<GameObject> aThing(GameObject::Find("a-thing"));
    ASSERT_TRUE(aThing);

    // Asked for during a frame, the change happens at its end.
    class Loader : public Behaviour {
    public:
        // The loader belongs to the scene it asks to leave, so it goes with that scene and makes
        // the request only once.
        void Update() override { SceneManager::LoadScene("TestSceneB"); }
    };
    GameObject::Create("loader")->AddComponent<Loader>();
    Engine::Current().Frame(0.01f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TestSceneB");
    EXPECT_EQ(built, 2);
    EXPECT_FALSE(aThing);
    // Compared by address: the marked object is carried over, not built again.
    EXPECT_EQ(GameObject::Find("Project"), project);
    EXPECT_EQ(project->FindChild("settings"), keptChild);
    EXPECT_NE(GameObject::Find("b-thing"), nullptr);
    EXPECT_EQ(GameObject::Find("loader"), nullptr);
    EXPECT_FALSE(SceneManager::LoadScene("NoSuchScene"));
}

TEST_F(EngineTest, InactiveObjectsDeferAwakeAndSkipUpdates) {
    auto* parent = GameObject::Create("parent");
    // Only the parent is switched off. The child created below it is inactive through its parent,
    // and that alone must hold back Awake.
    parent->SetActive(false);
    auto* child = GameObject::Create("child", parent);
    auto* c = child->AddComponent<Counter>();
    EXPECT_TRUE(trace.empty());
    Engine::Current().RunFrames(2);
    EXPECT_EQ(c->updates, 0);
    // Find skips objects that are inactive in the hierarchy.
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    // The held-back creation hooks run inside this call, before the next frame begins.
    parent->SetActive(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    Engine::Current().Frame(0.01f);
    EXPECT_EQ(c->updates, 1);
    // Here the behaviour is switched off while its object stays active, which stops Update just as
    // well: the count stays at 1.
    c->enabled(false);
    Engine::Current().Frame(0.01f);
    EXPECT_EQ(c->updates, 1);
}

TEST_F(EngineTest, FindByTagInSceneOrderAndByType) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c");
    a->tag("Enemy");
    c->tag("Enemy");
    b->AddComponent<Counter>();
    // The untagged object in the middle is left out and the two others come in the order they were
    // created.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a, c}));
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    EXPECT_EQ(GameObject::FindObjectOfType<Counter>(), b->GetComponent<Counter>());
}

TEST_F(EngineTest, ReparentingKeepsWorldPosition) {
    auto* p = GameObject::Create("p");
    p->transform().position({10, 5, 0});
    auto* c = GameObject::Create("c");
    c->transform().position({3, 4, 0});
    // The local position is worked out anew so that the object stays where it is: (3, 4) seen from
    // a parent at (10, 5) is (-7, -1). Moving the parent to the origin afterwards leaves the local
    // value alone, so the world position becomes (-7, -1) too.
    c->SetParent(p);
    EXPECT_EQ(c->transform().position(), Vector3(3, 4, 0));
    EXPECT_EQ(c->transform().localPosition(), Vector3(-7, -1, 0));
    p->transform().position({0, 0, 0});
    EXPECT_EQ(c->transform().position(), Vector3(-7, -1, 0));
}

TEST_F(EngineTest, RoutinesRunEveryFrameAtAnyTimeScale) {
    class Waiter : public Behaviour {};
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    int resumed = 0;
    // A routine is called once a frame for as long as it returns true. The third call returns
    // false, so the last two of the five frames do not resume it.
    w->StartRoutine([&] { return ++resumed < 3; });
    Time::timeScale(0);
    Engine::Current().RunFrames(5);
    EXPECT_EQ(resumed, 3);
}

TEST_F(EngineTest, ObjectsDestroyedByRemovalHooksGetTheirOwnHooksInTheSameFrame) {
    class Chain : public Behaviour {
    public:
        // Destroyed from inside OnDestroy, so more objects join while a removal is already under
        // way.
        GameObject* next = nullptr;
        bool makeChild = false;
        void OnDestroy() override {
            if (next) GameObject::Destroy(next);
            // A child made while its parent goes is removed too, a round later.
            if (makeChild)
                GameObject::Create("late child", &gameObject())->AddComponent<Counter>()->id = "late";
        }
    };
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* c = GameObject::Create("c", b);
    // The two are not parent and child: b goes only because a's hook asks for it.
    a->AddComponent<Chain>()->next = b;
    b->AddComponent<Counter>()->id = "b";
    c->AddComponent<Counter>()->id = "c";
    b->AddComponent<Chain>()->makeChild = true;
    auto* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Counter>()->id = "keeper";
    GameObject::Destroy(a);
    // A single frame has to work through the whole chain: a goes, its hook destroys b and with it
    // c, and b's hook makes "late child", which has to go as well.
    Engine::Current().Frame(0.02f);
    trace.clear();
    // Everything but the keeper is gone, each with its own hooks, and nothing of it is called again.
    EXPECT_EQ(Engine::Current().ObjectCount(), 1u);
    // The trace was emptied after the removals, so an object that was still being called would add
    // entries of its own here. The keeper started in the frame before, hence no Start.
    Engine::Current().Frame(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"keeper.FixedUpdate", "keeper.Update", "keeper.LateUpdate"}));
}

TEST_F(EngineTest, ChildrenLeaveASurvivingParentInOneRemovalAndTheRestKeepTheirOrder) {
    auto* parent = GameObject::Create("parent");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i)
        kids.push_back(GameObject::Create("kid" + std::to_string(i), parent));
    auto* grandchild = GameObject::Create("grandchild", kids[2]);
    // Two neighbours and the last child go together, so the list has to close a gap in the middle
    // and also lose its end, leaving 0, 3 and 4.
    GameObject::Destroy(kids[1]);
    GameObject::Destroy(kids[2]);
    GameObject::Destroy(kids[5]);
    Engine::Current().Frame(0);
    ASSERT_EQ(parent->children().size(), 3u);
    EXPECT_EQ(parent->children()[0], kids[0]);
    EXPECT_EQ(parent->children()[1], kids[3]);
    EXPECT_EQ(parent->children()[2], kids[4]);
    EXPECT_EQ(GameObject::Find("grandchild"), nullptr);
    (void)grandchild;
    // The parent and three children remain; the grandchild went with its parent, kid 2.
    EXPECT_EQ(Engine::Current().ObjectCount(), 4u);
}

TEST_F(EngineTest, ChangesAreNotedOnceUntilTaken) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* still = GameObject::Create("still");
    auto* grandchild = GameObject::Create("grandchild", child);
    std::vector<GameObject*> notes;
    // Takes whatever creating the four objects noted, so that later calls report only the changes
    // made below.
    GameObject::TakeChanges(Engine::Current(), notes);

    // Objects nothing mirrors and without children are read afresh by whoever takes them in.
    parent->transform().position({1, 2, 0});
    parent->transform().localScale({2, 2, 1});
    child->SetActive(false);
    grandchild->transform().position({3, 3, 0});
    still->transform().position({4, 4, 0});
    still->layer(still->layer()); // no change
    GameObject::TakeChanges(Engine::Current(), notes);
    // The parent changed twice but is listed once, and the entries follow the order of the first
    // change. The grandchild and "still" moved too, yet have no children and nothing mirrors them,
    // so they are left out.
    EXPECT_EQ(notes, (std::vector<GameObject*>{parent, child}));
    // The same vector goes in with two entries and comes out empty: a call replaces its contents
    // and does not append.
    GameObject::TakeChanges(Engine::Current(), notes);
    EXPECT_TRUE(notes.empty());

    // A destroyed object is noted; once removed it is no longer in the notes.
    child->layer(3);
    GameObject::Destroy(parent);
    Engine::Current().Frame(0.0f);
    GameObject::TakeChanges(Engine::Current(), notes);
    EXPECT_TRUE(notes.empty());

    // Versions are compared for difference only. Adding a component changes the number at once;
    // for a destroyed one it is checked after the frame that removes it.
    const std::uint32_t version = still->componentsVersion();
    auto* c = still->AddComponent<Counter>();
    EXPECT_NE(still->componentsVersion(), version);
    const std::uint32_t added = still->componentsVersion();
    GameObject::Destroy(c);
    Engine::Current().Frame(0.0f);
    EXPECT_NE(still->componentsVersion(), added);
}

namespace {
// Overrides Update only; FixedUpdate and LateUpdate stay the empty ones.
class UpdatesOnly : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
// Inherits the override.
class InheritsUpdate : public UpdatesOnly {};
// Leaves Update empty and overrides the other two, the reverse of UpdatesOnly.
class LateOnly : public Behaviour {
public:
    int lateUpdates = 0, fixedUpdates = 0;
    void LateUpdate() override { ++lateUpdates; }
    void FixedUpdate() override { ++fixedUpdates; }
};
} // namespace

TEST_F(EngineTest, PerFrameHooksReachEveryClassThatOverridesThem) {
    // The engine stops calling a hook a class leaves empty; the classes that override it, their
    // subclasses, later instances and behaviours switched off and on again must still get it.
    auto* a = GameObject::Create("a")->AddComponent<UpdatesOnly>();
    auto* b = GameObject::Create("b")->AddComponent<InheritsUpdate>();
    auto* l = GameObject::Create("l")->AddComponent<LateOnly>();
    auto* paused = GameObject::Create("p")->AddComponent<UpdatesOnly>();
    // Switched off before its first frame, so it has had no Update when the engine learns about
    // its class.
    paused->enabled(false);
    Engine::Current().RunFrames(3, 0.02f);
    EXPECT_EQ(a->updates, 3);
    EXPECT_EQ(b->updates, 3);
    EXPECT_EQ(l->lateUpdates, 3);
    EXPECT_EQ(l->fixedUpdates, 3);
    EXPECT_EQ(paused->updates, 0);

    // Made after the engine has learnt which hooks these classes leave empty.
    auto* a2 = GameObject::Create("a2")->AddComponent<UpdatesOnly>();
    auto* l2 = GameObject::Create("l2")->AddComponent<LateOnly>();
    paused->enabled(true);
    GameObject* sleeper = &a->gameObject();
    // Puts one instance to sleep while a2, of the same class, stays awake: a2 must go on getting
    // every frame.
    sleeper->SetActive(false);
    Engine::Current().RunFrames(2, 0.02f);
    sleeper->SetActive(true);
    Engine::Current().RunFrames(1, 0.02f);
    // Three frames, then two asleep and one awake: 3 + 0 + 1 = 4. The paused behaviour missed the
    // first three and got the next three, and b was called in all six.
    EXPECT_EQ(a->updates, 4) << "an object switched off skips its frames and then goes on";
    EXPECT_EQ(a2->updates, 3);
    EXPECT_EQ(l2->lateUpdates, 3);
    EXPECT_EQ(l2->fixedUpdates, 3);
    EXPECT_EQ(paused->updates, 3);
    EXPECT_EQ(b->updates, 6);
}

TEST_F(EngineTest, StartWaitsUntilTheBehaviourIsEnabledAndItsObjectActive) {
    auto* off = GameObject::Create("off")->AddComponent<Counter>();
    off->id = "off";
    // Disabled after its creation hooks ran but before a frame could start it. The other counter
    // is added to an object already inactive, so the two cover both ways of holding Start back.
    off->enabled(false);
    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    auto* asleep = sleeping->AddComponent<Counter>();
    asleep->id = "asleep";
    Engine::Current().RunFrames(2, 0.02f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "off.Start"), 0);
    EXPECT_FALSE(off->started());
    EXPECT_FALSE(asleep->started());

    trace.clear();
    off->enabled(true);
    sleeping->SetActive(true);
    // One frame is enough for both Start and the first Update once nothing holds the behaviour
    // back.
    Engine::Current().Frame(0.02f);
    EXPECT_TRUE(off->started());
    EXPECT_TRUE(asleep->started());
    EXPECT_EQ(off->updates, 1);
    EXPECT_EQ(asleep->updates, 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "off.Start"), 1);

    // A behaviour destroyed before it ever started never starts.
    auto* never = GameObject::Create("never")->AddComponent<Counter>();
    never->id = "never";
    // Destroyed while its Start is still due in the coming frame.
    GameObject::Destroy(&never->gameObject());
    trace.clear();
    Engine::Current().RunFrames(2, 0.02f);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "never.Start"), 0);
}

TEST_F(EngineTest, RoutinesOfSeveralBehavioursEndOnTheirOwn) {
    class Waiter : public Behaviour {};
    auto* first = GameObject::Create("first")->AddComponent<Waiter>();
    auto* second = GameObject::Create("second")->AddComponent<Waiter>();
    std::vector<std::string> order;
    int late = 0;
    first->StartRoutine([&] {
        order.push_back("first");
        // True at size 1 in the first frame. In the second frame its own push makes the size 3, so
        // it ends there, with "second" having run once in between.
        return order.size() < 3;
    });
    // This routine ends in the frame in which it starts the inner one, so the inner one outlives
    // it. That works because the inner lambda refers only to late, a local of the test, and to
    // nothing held by this closure.
    second->StartRoutine([&, second] {
        order.push_back("second");
        // A routine started from a routine waits for the next frame.
        if (late == 0) second->StartRoutine([&] { return ++late < 2; });
        return false;
    });
    Engine::Current().Frame(0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(late, 0);
    Engine::Current().RunFrames(3, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "first"}));
    // Called in the second frame and the third, where it returns false; the fourth frame finds no
    // routine left.
    EXPECT_EQ(late, 2);

    // Routines of a destroyed behaviour stop with it; a stopped one can start again.
    int ticks = 0;
    first->StartRoutine([&] { return ++ticks < 100; });
    GameObject::Destroy(&first->gameObject());
    Engine::Current().RunFrames(3, 0.02f);
    // Leaves open whether the routine is resumed once more in the frame that removes its owner,
    // but not after that.
    EXPECT_LE(ticks, 1);
    int again = 0;
    second->StartRoutine([&] { return ++again < 100; });
    second->StopAllRoutines();
    Engine::Current().Frame(0.02f);
    second->StartRoutine([&] { return ++again < 100; });
    Engine::Current().RunFrames(2, 0.02f);
    // The stopped routine adds nothing in the first frame and the new one adds one in each of the
    // next two. Had the old one kept running beside it, the count would be 5.
    EXPECT_EQ(again, 2);
}
