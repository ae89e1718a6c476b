#include "engine/core/Engine.h"

#include "engine/input/InputDevices.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
std::size_t NextServiceId() {
    static std::size_t next = 0; // slots of service types, not state: the same in every engine
    if (next == kNoServiceSlot) {
        Debug::LogError("more kinds of engine service than Engine has slots for");
        std::abort();
    }
    return next++;
}
} // namespace detail

namespace {
// The engines alive, oldest first: when the current one goes, the newest left becomes current.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> live;
    return live;
}
} // namespace

Engine::Engine() : mClock(std::make_unique<Clock>()) {
    mChangeNotes.reserve(1024); // the objects moved in a step, noted without allocating
    LiveEngines().push_back(this);
    MakeCurrent();
}

Engine::~Engine() {
    {
        // Removal hooks and component destructors reach the current engine's services: this one.
        Scope scope(*this);
        ClearSceneObjects(true);
        mObjects.clear();
        mPhysics = nullptr;
        mRender = nullptr;
        mUI = nullptr;
        mAudio = nullptr;
        mAnimation = nullptr;
        mAds = nullptr;
        while (!mMadeServices.empty()) {
            const MadeService made = mMadeServices.back();
            mMadeServices.pop_back();
            mServiceSlots[made.id] = nullptr;
            if (made.system) RemoveSystem(made.system);
            made.destroy(made.service);
        }
    }
    std::erase(LiveEngines(), this);
    if (sCurrent == this) {
        sCurrent = nullptr;
        Time::sClock = Clock{};
        if (!LiveEngines().empty()) LiveEngines().back()->MakeCurrent();
    }
}

void Engine::MakeCurrent() {
    if (sCurrent == this) return;
    if (sCurrent) *sCurrent->mClock = Time::sClock;
    Time::sClock = *mClock;
    sCurrent = this;
}

Clock& Engine::clock() { return sCurrent == this ? Time::sClock : *mClock; }

void Engine::Scope::Restore() {
    // The engine before may have gone meanwhile; then the newest left takes over.
    auto& live = LiveEngines();
    if (mPrevious && std::find(live.begin(), live.end(), mPrevious) != live.end())
        mPrevious->MakeCurrent();
    else if (!live.empty())
        live.back()->MakeCurrent();
}

void Engine::NoCurrentEngine() {
    Debug::LogError("no engine: make an engine::Engine before making objects or using its services");
    std::abort();
}

void Engine::AdoptService(std::size_t id, void* service, void (*destroy)(void*), EngineSystem* system) {
    mServiceSlots[id] = service;
    mMadeServices.push_back({service, destroy, system, id});
    if (system) AddSystem(system);
}

void Engine::ReportHookError(Component* who, const char* hook, const char* what) {
    Debug::LogError(std::string("exception in ") + (who ? who->name() : std::string("?")) + " (" +
                    (who ? who->TypeName() : "") + ")." + hook + ": " + what);
}

GameObject* Engine::NewObject(std::string name) {
    auto obj = MakePooled<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    raw->mEngine = this;
    mObjects.push_back(std::move(obj));
    return raw;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(mSystems.begin(), mSystems.end(), system) != mSystems.end()) return;
    auto at = std::upper_bound(mSystems.begin(), mSystems.end(), system,
                               [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
    mSystems.insert(at, system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(mSystems, system); }

void Engine::RunStarts() {
    // Behaviours that join during these Starts wait for the next call, after the ones still waiting.
    std::vector<Behaviour*>& now = mStartScratch;
    now.clear();
    now.swap(mStartPending);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        Behaviour* b = now[i];
        if (b->mStarted || b->mRemoved) continue;
        if (!b->isActiveAndEnabled()) {
            now[kept++] = b;
            continue;
        }
        b->mStarted = true;
        ++mStartsRun;
        Guard(b, "Start", [b] { b->Start(); });
    }
    now.resize(kept);
    now.insert(now.end(), mStartPending.begin(), mStartPending.end());
    now.swap(mStartPending);
}

namespace {
// What is known of each behaviour class's per-frame hooks: the bits of those found empty.
unsigned char& KnownEmptyHooks(const std::type_info& type) {
    static std::unordered_map<const std::type_info*, unsigned char> known;
    return known[&type];
}
} // namespace

void Engine::NoteEmptyHook(Behaviour* b, unsigned char hook) { KnownEmptyHooks(typeid(*b)) |= hook; }

void Engine::RegisterBehaviour(Behaviour* b) {
    b->mEmptyHooks = KnownEmptyHooks(typeid(*b));
    if (!(b->mEmptyHooks & Behaviour::kEmptyFixedUpdate)) mFixedUpdaters.push_back(b);
    if (!(b->mEmptyHooks & Behaviour::kEmptyUpdate)) mUpdaters.push_back(b);
    if (!(b->mEmptyHooks & Behaviour::kEmptyLateUpdate)) mLateUpdaters.push_back(b);
    mStartPending.push_back(b);
    b->mRegistered = true;
    if (!b->mRoutines.empty()) AddRoutineOwner(b);
}

void Engine::AddRoutineOwner(Behaviour* b) {
    if (b->mRoutineOwner || !b->mRegistered || b->mRemoved) return;
    b->mRoutineOwner = true;
    mRoutineOwners.push_back(b);
}

void Engine::RunHook(std::vector<Behaviour*>& list, unsigned char hook, const char* name,
                     void (Behaviour::*fn)()) {
    // Behaviours that join during this pass wait for the next one.
    const size_t n = list.size();
    bool foundEmpty = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (b->mEmptyHooks & hook) {
            foundEmpty = true;
            continue;
        }
        if (b->mStarted && b->isActiveAndEnabled()) {
            Guard(b, name, [b, fn] { (b->*fn)(); });
            foundEmpty = foundEmpty || (b->mEmptyHooks & hook);
        }
    }
    if (foundEmpty) std::erase_if(list, [hook](const Behaviour* b) { return (b->mEmptyHooks & hook) != 0; });
}

void Engine::RunRoutines() {
    // Routines: resumed once per frame whatever the time scale. A routine may start others; those
    // wait for the next frame.
    const size_t n = mRoutineOwners.size();
    bool finished = false;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = mRoutineOwners[i];
        if (b->mRoutines.empty()) {
            finished = true;
            continue;
        }
        if (b->gameObject().destroyed()) continue;
        size_t count = b->mRoutines.size();
        for (size_t r = 0; r < count && r < b->mRoutines.size();) {
            bool more = false;
            auto step = b->mRoutines[r];
            Guard(b, "routine", [&] { more = step(); });
            if (r >= b->mRoutines.size()) break; // StopAllRoutines from inside
            if (!more) {
                b->mRoutines.erase(b->mRoutines.begin() + static_cast<long>(r));
                --count;
            } else {
                ++r;
            }
        }
        finished = finished || b->mRoutines.empty();
    }
    if (finished)
        std::erase_if(mRoutineOwners, [](Behaviour* b) {
            if (!b->mRoutines.empty()) return false;
            b->mRoutineOwner = false;
            return true;
        });
}

void Engine::DropBehaviour(Behaviour* b) {
    b->mRemoved = true;
    std::erase(mFixedUpdaters, b);
    std::erase(mUpdaters, b);
    std::erase(mLateUpdaters, b);
    std::erase(mRoutineOwners, b);
    std::erase(mStartPending, b);
}

void Engine::DropRemovedBehaviours() {
    auto removed = [](const Behaviour* b) { return b->mRemoved; };
    std::erase_if(mFixedUpdaters, removed);
    std::erase_if(mUpdaters, removed);
    std::erase_if(mLateUpdaters, removed);
    std::erase_if(mRoutineOwners, removed);
    std::erase_if(mStartPending, removed);
}

void Engine::Frame(float unscaledDeltaTime) {
    // Static facades used by the hooks (Time, Physics2D, GameObject::Create) act on this engine.
    Scope scope(*this);
    mInFrame = true;
    Time::BeginFrame(unscaledDeltaTime);
    for (size_t i = 0; i < mSystems.size(); ++i)
        mSystems[i]->PreFrame();
    RunStarts();

    // Fixed steps from the accumulated scaled time.
    const float fixedDt = Time::fixedDeltaTime();
    mAccumulator += Time::deltaTime();
    int steps = 0;
    while (mAccumulator >= fixedDt - 1e-6f && steps < MaxFixedStepsPerFrame) {
        RunHook(mFixedUpdaters, Behaviour::kEmptyFixedUpdate, "FixedUpdate", &Behaviour::FixedUpdate);
        for (size_t i = 0; i < mSystems.size(); ++i)
            mSystems[i]->FixedStep(fixedDt);
        mAccumulator -= fixedDt;
        ++steps;
    }
    if (steps == MaxFixedStepsPerFrame && mAccumulator > fixedDt) mAccumulator = 0; // drop the backlog
    if (mAccumulator < 0) mAccumulator = 0;
    Time::SetFixedAlpha(std::clamp(mAccumulator / fixedDt, 0.0f, 1.0f));

    RunStarts();
    RunHook(mUpdaters, Behaviour::kEmptyUpdate, "Update", &Behaviour::Update);
    RunRoutines();
    for (size_t i = 0; i < mSystems.size(); ++i)
        mSystems[i]->PostUpdate(Time::deltaTime());
    RunHook(mLateUpdaters, Behaviour::kEmptyLateUpdate, "LateUpdate", &Behaviour::LateUpdate);
    // Drawing goes by render order (world first, interface over it), whatever order systems joined in.
    // (A list kept from frame to frame, sorted by insertion: a steady frame allocates nothing.)
    if (mDrawing) {
        std::vector<EngineSystem*>& drawOrder = mDrawOrder;
        drawOrder.clear();
        for (EngineSystem* s : mSystems)
            drawOrder.insert(std::upper_bound(drawOrder.begin(), drawOrder.end(), s,
                                              [](const EngineSystem* a, const EngineSystem* b) {
                                                  return a->renderOrder() < b->renderOrder();
                                              }),
                             s);
        for (std::size_t i = 0; i < drawOrder.size(); ++i)
            drawOrder[i]->Render();
        drawOrder.clear();
    }
    Debug::AdvanceLines(Time::deltaTime());
    RemoveDestroyed();
    mInFrame = false;
    SceneManager::ProcessPending();
}

void Engine::RunFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames && !mQuit; ++i)
        Frame(deltaTime);
}

void Engine::Remove(GameObject* obj) {
    // Hooks first, children before parents are removed from the list.
    for (auto& c : obj->mComponents) {
        if (!c->IsBehaviour()) continue;
        auto* b = static_cast<Behaviour*>(c.get());
        if (b->mEnabledCalled) {
            b->mEnabledCalled = false;
            Guard(b, "OnDisable", [b] { b->OnDisable(); });
        }
        if (b->mAwoken) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
        b->mRoutines.clear();
        b->mRemoved = true;
    }
    for (size_t i = 0; i < mSystems.size(); ++i)
        mSystems[i]->ObjectRemoved(*obj);
    for (size_t i = 0; i < obj->mComponents.size(); ++i)
        obj->mComponents[i]->Detached();
}

void Engine::RemoveDestroyed() {
    RemovalLists nestedLists;
    RemovalLists& lists = mRemovalDepth++ == 0 ? mRemovalLists : nestedLists;
    // Hooks may destroy more objects; loop until nothing is pending.
    for (int round = 0; mPendingRemoval && round < 16; ++round) {
        mPendingRemoval = false;
        // Components destroyed on their own.
        for (auto& o : mObjects) {
            if (o->mDestroyedComponents.empty()) continue;
            auto doomed = std::move(o->mDestroyedComponents);
            o->mDestroyedComponents.clear();
            for (Component* c : doomed) {
                if (c->IsBehaviour()) {
                    auto* b = static_cast<Behaviour*>(c);
                    if (b->mEnabledCalled) {
                        b->mEnabledCalled = false;
                        Guard(b, "OnDisable", [b] { b->OnDisable(); });
                    }
                    if (b->mAwoken) Guard(b, "OnDestroy", [b] { b->OnDestroy(); });
                    DropBehaviour(b);
                }
                c->Detached();
                std::erase_if(o->mComponents,
                              [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
                ++o->mComponentsVersion;
            }
        }
        // This round removes the objects destroyed so far. Objects that their hooks destroy go in the
        // next round, with hooks of their own.
        std::vector<GameObject*>& doomed = lists.doomed;
        doomed.clear();
        for (auto& o : mObjects)
            if (o->mDestroyed) {
                o->mRemoving = true;
                doomed.push_back(o.get());
            }
        if (doomed.empty()) continue;
        for (GameObject* o : doomed)
            Remove(o);
        // Detach from surviving parents, one pass over each such parent's children however many of
        // them go (a level clears thousands of children of one object at once). Children made by
        // the hooks under a parent that goes now lose that parent and go next round.
        std::vector<GameObject*>& parents = lists.parents;
        parents.clear();
        for (GameObject* o : doomed) {
            GameObject* p = o->mParent;
            if (p && !p->mRemoving && !p->mLosingChildren) {
                p->mLosingChildren = true;
                parents.push_back(p);
            }
            for (GameObject* c : o->mChildren)
                if (!c->mRemoving) {
                    if (c->mTransformWatchers) o->AddWatchers(-static_cast<int>(c->mTransformWatchers));
                    c->mParent = nullptr;
                }
        }
        for (GameObject* p : parents) {
            std::erase_if(p->mChildren, [](const GameObject* c) { return c->mRemoving; });
            p->mLosingChildren = false;
        }
        DropRemovedBehaviours();
        // Release: objects go last so the pointers above stay valid until here. The survivors close
        // up in place, in scene order.
        std::vector<std::shared_ptr<GameObject>>& drop = lists.dropped;
        drop.clear();
        auto out = mObjects.begin();
        for (auto& o : mObjects) {
            if (o->mRemoving)
                drop.push_back(std::move(o));
            else if (&*out++ != &o)
                *(out - 1) = std::move(o);
        }
        mObjects.erase(out, mObjects.end());
        for (auto& o : drop) {
            o->mChildren.clear();
            o->mParent = nullptr;
        }
        drop.clear();
        doomed.clear();
    }
    --mRemovalDepth;
}

void Engine::ClearSceneObjects(bool includeSurvivors) {
    for (auto& o : mObjects) {
        if (o->mDestroyed) continue;
        GameObject* root = o.get();
        while (root->mParent)
            root = root->mParent;
        if (includeSurvivors || !root->mDontDestroyOnLoad) o->mDestroyed = true;
    }
    mPendingRemoval = true;
    RemoveDestroyed();
}

void Engine::Reset() {
    Scope scope(*this); // the removal hooks and the debug lines are this engine's
    ClearSceneObjects(true);
    mObjects.clear();
    mFixedUpdaters.clear();
    mUpdaters.clear();
    mLateUpdaters.clear();
    mRoutineOwners.clear();
    mStartPending.clear();
    mAccumulator = 0;
    mQuit = false;
    clock() = Clock{};
    InputDevices::Reset();
    Debug::ClearLines();
}

} // namespace engine
