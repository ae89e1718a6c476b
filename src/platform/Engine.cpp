/*
 * Drives the scene: Frame advances time, then calls behaviour hooks and system phases in a fixed
 * order, and clears away at the end whatever was destroyed meanwhile. Destruction has two stages:
 * an object or component is only marked at first, and RemoveDestroyed later runs its hooks,
 * unlinks it and drops the engine's reference. Hooks can append to the lists being walked, so the
 * frame loops go by index up to a count taken beforehand. Pending scene work is handled last, once
 * mInFrame is cleared.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <exception>

#include "platform/Debug.h"
#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace engine {

Engine& Engine::Instance() {
    static Engine engine;
    return engine;
}

// Turns an exception from a hook into a log line, so one throwing behaviour does not stop the
// others or the frame. A null who is logged as "?".
void Engine::Guard(Component* who, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(std::string("exception in ") + (who ? who->name() : std::string("?")) + " (" +
                        (who ? who->TypeName() : "") + ")." + hook + ": " + e.what());
    } catch (...) {
        Debug::LogError(std::string("exception in ") + (who ? who->name() : std::string("?")) + " (" +
                        (who ? who->TypeName() : "") + ")." + hook + ": unknown exception");
    }
}

GameObject* Engine::NewObject(std::string name) {
    auto obj = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    // The list owns the object; the returned pointer does not, and must not be used after the
    // object's removal.
    mObjects.push_back(std::move(obj));
    return raw;
}

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(mSystems.begin(), mSystems.end(), system) != mSystems.end()) return;
    // upper_bound places a system behind those of equal Order, so ties keep the sequence in which
    // they joined: 10 added to 0, 10, 20 lands just before 20. The search needs a sorted list, so
    // Order must not change while a system is registered.
    auto at = std::upper_bound(mSystems.begin(), mSystems.end(), system,
                               [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
    mSystems.insert(at, system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(mSystems, system); }

void Engine::RunStarts() {
    // Behaviours that a Start appends lie beyond this count and wait for the next pass; Frame
    // makes two.
    size_t n = mBehaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = mBehaviours[i];
        if (b->mStarted || !b->isActiveAndEnabled()) continue;
        // Set before the call, so a Start that throws is not tried again.
        b->mStarted = true;
        Guard(b, "Start", [b] { b->Start(); });
    }
}

void Engine::Frame(float unscaledDeltaTime) {
    mInFrame = true;
    Time::BeginFrame(unscaledDeltaTime);
    for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->PreFrame();
    RunStarts();

    // Fixed steps from the accumulated scaled time.
    const float fixedDt = Time::fixedDeltaTime();
    // Unused time carries over to the next frame. With a step of 0.02 and 0.05 accumulated, two
    // steps run (if the cap allows), 0.01 remains and the alpha becomes 0.5. The small tolerance
    // in the loop lets a step run when rounding leaves the sum just short.
    mAccumulator += Time::deltaTime();
    int steps = 0;
    while (mAccumulator >= fixedDt - 1e-6f && steps < MaxFixedStepsPerFrame) {
        size_t n = mBehaviours.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = mBehaviours[i];
            if (b->mStarted && b->isActiveAndEnabled()) Guard(b, "FixedUpdate", [b] { b->FixedUpdate(); });
        }
        for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->FixedStep(fixedDt);
        mAccumulator -= fixedDt;
        ++steps;
    }
    // Without this, a slow frame would leave more steps to the next one, which would then be slow
    // too. A remainder of one step or less is kept.
    if (steps == MaxFixedStepsPerFrame && mAccumulator > fixedDt) mAccumulator = 0; // drop the backlog
    // The tolerance above can take the sum slightly below zero.
    if (mAccumulator < 0) mAccumulator = 0;
    Time::SetFixedAlpha(std::clamp(mAccumulator / fixedDt, 0.0f, 1.0f));

    // Behaviours that appeared during the fixed steps get their Start before their first Update.
    RunStarts();
    size_t n = mBehaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = mBehaviours[i];
        if (b->mStarted && b->isActiveAndEnabled()) Guard(b, "Update", [b] { b->Update(); });
    }
    // Routines: resumed once per frame whatever the time scale.
    n = mBehaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = mBehaviours[i];
        // Only destruction of the object is tested here, so routines go on while their behaviour
        // is disabled.
        if (b->mRoutines.empty() || b->gameObject().destroyed()) continue;
        // A routine may start others; those wait for the next frame.
        size_t count = b->mRoutines.size();
        // Erasing moves the next routine into slot r, so r advances only past a routine that
        // continues. If the second of three ends, count drops to 2 and the third runs next from
        // slot 1.
        for (size_t r = 0; r < count && r < b->mRoutines.size();) {
            bool more = false;
            // A copy, because the step may add to or clear mRoutines and so move or destroy the
            // stored callable while it runs.
            auto step = b->mRoutines[r];
            // more stays false if the step throws, so a throwing routine is dropped.
            Guard(b, "routine", [&] { more = step(); });
            if (r >= b->mRoutines.size()) break; // StopAllRoutines from inside
            if (!more) {
                b->mRoutines.erase(b->mRoutines.begin() + static_cast<long>(r));
                --count;
            } else {
                ++r;
            }
        }
    }
    for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->PostUpdate(Time::deltaTime());
    n = mBehaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = mBehaviours[i];
        if (b->mStarted && b->isActiveAndEnabled()) Guard(b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    // Drawing goes by render order (world first, interface over it), whatever order systems joined in.
    std::vector<EngineSystem*> drawOrder(mSystems);
    // Sorting a copy leaves mSystems in update order, and the stable sort falls back on that order
    // for equal render orders.
    std::stable_sort(drawOrder.begin(), drawOrder.end(),
                     [](const EngineSystem* a, const EngineSystem* b) { return a->renderOrder() < b->renderOrder(); });
    for (EngineSystem* s : drawOrder) s->Render();
    Debug::AdvanceLines(Time::deltaTime());
    RemoveDestroyed();
    mInFrame = false;
    SceneManager::ProcessPending();
}

void Engine::RunFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames && !mQuit; ++i) Frame(deltaTime);
}

// Runs the last hooks of one object and notifies the systems; unlinking and freeing are left to
// RemoveDestroyed. OnDisable goes only to behaviours whose mEnabledCalled is set, and comes before
// OnDestroy.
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
    }
    for (size_t i = 0; i < mSystems.size(); ++i) mSystems[i]->ObjectRemoved(*obj);
}

void Engine::RemoveDestroyed() {
    // A hook can lead back into this function, for instance through ClearSceneObjects. The
    // outermost call reuses the member lists and their capacity; a nested call takes its own, or
    // it would clear the lists the outer one is walking.
    RemovalLists nestedLists;
    RemovalLists& lists = mRemovalDepth++ == 0 ? mRemovalLists : nestedLists;
    // Hooks may destroy more objects; loop until nothing is pending.
    for (int round = 0; mPendingRemoval && round < 16; ++round) {
        // Cleared before the hooks run, so that a request made by one of them brings another
        // round. After 16 rounds the flag stays set and the rest waits for the next call.
        mPendingRemoval = false;
        // Components destroyed on their own.
        for (auto& o : mObjects) {
            if (o->mDestroyedComponents.empty()) continue;
            // Taken out of the object first, so components destroyed by these hooks collect in a
            // fresh list for a later round.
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
                    std::erase(mBehaviours, b);
                }
                std::erase_if(o->mComponents, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
                ++o->mComponentsVersion;
            }
        }
        // This round removes the objects destroyed so far. Objects that their hooks destroy go in the
        // next round, with hooks of their own.
        std::vector<GameObject*>& doomed = lists.doomed;
        doomed.clear();
        for (auto& o : mObjects)
            if (o->mDestroyed) {
                // Marks this round's set. Hooks may set mDestroyed on further objects, so the
                // steps below test mRemoving instead.
                o->mRemoving = true;
                doomed.push_back(o.get());
            }
        if (doomed.empty()) continue;
        for (GameObject* o : doomed) Remove(o);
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
                if (!c->mRemoving) c->mParent = nullptr;
        }
        for (GameObject* p : parents) {
            std::erase_if(p->mChildren, [](const GameObject* c) { return c->mRemoving; });
            p->mLosingChildren = false;
        }
        // Has to come before the release, since the test reads each behaviour's object.
        std::erase_if(mBehaviours, [](Behaviour* b) { return b->gameObject().mRemoving; });
        // Release: objects go last so the pointers above stay valid until here. The survivors close
        // up in place, in scene order.
        std::vector<std::shared_ptr<GameObject>>& drop = lists.dropped;
        drop.clear();
        // With A, B, C and B going, A stays put, B moves to drop, C moves into B's slot and the
        // empty tail is erased. The address test avoids moving an element onto itself.
        auto out = mObjects.begin();
        for (auto& o : mObjects) {
            if (o->mRemoving)
                drop.push_back(std::move(o));
            else if (&*out++ != &o)
                *(out - 1) = std::move(o);
        }
        mObjects.erase(out, mObjects.end());
        // Links are cut while all dropped objects still exist, so one that is also held elsewhere
        // keeps no pointer to a freed relative.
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
        // The topmost ancestor decides: a child with its own mDontDestroyOnLoad still goes when
        // its root lacks the flag.
        GameObject* root = o.get();
        while (root->mParent) root = root->mParent;
        if (includeSurvivors || !root->mDontDestroyOnLoad) o->mDestroyed = true;
    }
    mPendingRemoval = true;
    RemoveDestroyed();
}

void Engine::Reset() {
    // The regular removal comes first so that hooks run; the clears below then discard anything
    // those hooks left behind. Registered systems stay.
    ClearSceneObjects(true);
    mObjects.clear();
    mBehaviours.clear();
    mAccumulator = 0;
    mQuit = false;
    Time::Reset();
    Debug::ClearLines();
}

} // namespace engine
