#pragma once
// The scene and the frame. One frame runs, in order:
//   input events (systems' PreFrame); pending Start hooks; fixed steps (0.02 s each from the
//   accumulated scaled time, at most MaxFixedStepsPerFrame, each = FixedUpdate hooks, then the
//   systems' FixedStep: physics and its contact reports); pending Start hooks; Update hooks; routines;
//   systems' PostUpdate (animation); LateUpdate hooks; systems' Render; end-of-frame removal of
//   destroyed objects; a requested scene change.
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Behaviour;
class Component;
class EngineSystem;

class Engine {
public:
    static Engine& Instance();

    static constexpr int MaxFixedStepsPerFrame = 8;

    // Runs one frame with `unscaledDeltaTime` seconds of real (or simulated) time.
    void Frame(float unscaledDeltaTime);
    // Runs `frames` frames of `deltaTime` each (headless runs and tests).
    void RunFrames(int frames, float deltaTime = 1.0f / 60.0f);

    // Destroys every object at once (including surviving ones) and resets time; for tests and exit.
    void Reset();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    const std::vector<EngineSystem*>& Systems() const { return mSystems; }

    // Every object in scene (creation) order, destroyed-but-not-yet-removed ones included.
    const std::vector<std::shared_ptr<GameObject>>& Objects() const { return mObjects; }
    std::size_t ObjectCount() const { return mObjects.size(); }

    bool QuitRequested() const { return mQuit; }
    void RequestQuit() { mQuit = true; }
    bool InFrame() const { return mInFrame; }
    // Whether frames draw. A headless run that nobody looks at (the autopilot between its
    // screenshots) leaves drawing off and runs many times faster; everything else runs as ever.
    bool Drawing() const { return mDrawing; }
    void Drawing(bool on) { mDrawing = on; }

    // Calls `fn` for a hook of `who`, logging and swallowing any exception it throws.
    template <class F>
    static void Guard(Component* who, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ReportHookError(who, hook, e.what());
        } catch (...) {
            ReportHookError(who, hook, "unknown exception");
        }
    }
    // The log line of a hook that threw.
    static void ReportHookError(Component* who, const char* hook, const char* what);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;
    Engine() = default;

    GameObject* NewObject(std::string name);
    void RegisterBehaviour(Behaviour* b);
    // A behaviour's class keeps the base version of a per-frame hook: none of its kind needs it.
    static void NoteEmptyHook(Behaviour* b, unsigned char hook);
    void AddRoutineOwner(Behaviour* b);
    void RunStarts();
    void RunHook(std::vector<Behaviour*>& list, unsigned char hook, const char* name, void (Behaviour::*fn)());
    void RunRoutines();
    // Takes a behaviour out of every list at once (a component destroyed on its own) or, for
    // DropRemovedBehaviours, all that are marked removed.
    void DropBehaviour(Behaviour* b);
    void DropRemovedBehaviours();
    void RemoveDestroyed();
    void ClearSceneObjects(bool includeSurvivors);
    void Remove(GameObject* obj);

    std::vector<std::shared_ptr<GameObject>> mObjects;
    // The behaviours each per-frame hook goes to, in the order they joined: all but those whose
    // class keeps that hook empty.
    std::vector<Behaviour*> mFixedUpdaters;
    std::vector<Behaviour*> mUpdaters;
    std::vector<Behaviour*> mLateUpdaters;
    // Behaviours with routines, in the order they started their first one.
    std::vector<Behaviour*> mRoutineOwners;
    // Behaviours whose Start has not run yet, in the order they joined.
    std::vector<Behaviour*> mStartPending;
    std::vector<Behaviour*> mStartScratch;
    std::vector<EngineSystem*> mSystems;
    // Scratch lists of the end-of-frame removal, kept from frame to frame so that clearing a level
    // does not allocate and free large blocks each time (a removal started from a removal hook uses
    // lists of its own).
    struct RemovalLists {
        std::vector<GameObject*> doomed;
        std::vector<GameObject*> parents;
        std::vector<std::shared_ptr<GameObject>> dropped;
    };
    RemovalLists mRemovalLists;
    int mRemovalDepth = 0;
    float mAccumulator = 0;
    bool mQuit = false;
    bool mInFrame = false;
    bool mDrawing = true;
    bool mPendingRemoval = false;
};

} // namespace engine
