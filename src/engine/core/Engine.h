#pragma once
// The scene and the frame. One frame runs, in order:
//   input events (systems' PreFrame); pending Start hooks; fixed steps (0.02 s each from the
//   accumulated scaled time, at most MaxFixedStepsPerFrame, each = FixedUpdate hooks, then the
//   systems' FixedStep: physics and its contact reports); pending Start hooks; Update hooks; routines;
//   systems' PostUpdate (animation); LateUpdate hooks; systems' Render; end-of-frame removal of
//   destroyed objects; a requested scene change.
//
// An Engine owns its scene and its services (physics world, rendering, interface, audio device,
// animation, rewarded video, time, random, input and scene state): two engines share nothing but
// read-only assets and registries of types. Components reach their engine through their object
// (`gameObject().engine().physics()`). The static facades (GameObject::Create, Physics2D, Time,
// Random, Keyboard ...) act on the current engine: the one whose frame is running, else the one
// last made current (an engine makes itself current when it is made).
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class GameObject;
class Behaviour;
class Component;
class EngineSystem;
class PhysicsWorld;
class RenderSystem;
class UISystem;
class AudioDevice;
class AnimationSystem;
class Advertisement;
struct Clock;

namespace detail {
std::size_t NextServiceId();
// A service type's slot in every engine, given out on its first use (constant-initialised, so
// reading it costs no guard).
constexpr std::size_t kServiceSlots = 64;
// The slot no service gets: it stays empty, so a type not yet given a slot takes the slow path.
constexpr std::size_t kNoServiceSlot = kServiceSlots - 1;
template <class T>
struct ServiceKey {
    static inline std::size_t id = kNoServiceSlot;
};
} // namespace detail

class Engine {
public:
    // A new engine with an empty scene; it becomes the current engine.
    Engine();
    // Removes every object (their hooks run), then its services, newest first.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the static facades act on. There must be one (main, the level preview and each
    // test make their own).
    static Engine& Current() {
        if (!sCurrent) NoCurrentEngine();
        return *sCurrent;
    }
    static Engine* CurrentOrNull() { return sCurrent; }
    void MakeCurrent();
    // Makes an engine current until the scope ends, then the one before it again.
    class Scope {
    public:
        explicit Scope(Engine& e) : mPrevious(sCurrent), mSwitched(sCurrent != &e) {
            if (mSwitched) e.MakeCurrent();
        }
        ~Scope() {
            if (mSwitched) Restore();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void Restore();
        Engine* mPrevious;
        bool mSwitched;
    };

    // The services, made on first use (each joins the frame then).
    PhysicsWorld& physics() { return mPhysics ? *mPhysics : MakePhysics(); }
    RenderSystem& render() { return mRender ? *mRender : MakeRender(); }
    UISystem& ui() { return mUI ? *mUI : MakeUI(); }
    AudioDevice& audio() { return mAudio ? *mAudio : MakeAudio(); }
    AnimationSystem& animation() { return mAnimation ? *mAnimation : MakeAnimation(); }
    Advertisement& ads() { return mAds ? *mAds : MakeAds(); }
    // Its clock (while it is current, the one Time reads).
    Clock& clock();
    // Any other per-engine state, made on first use and kept until the engine goes (input devices,
    // scene flow, the random generator). T is made from the engine when it takes one.
    template <class T>
    T& Service() {
        if (void* made = mServiceSlots[detail::ServiceKey<T>::id]) return *static_cast<T*>(made);
        return MakeService<T>();
    }

    static constexpr int MaxFixedStepsPerFrame = 8;

    // Runs one frame with `unscaledDeltaTime` seconds of real (or simulated) time.
    void Frame(float unscaledDeltaTime);
    // Runs `frames` frames of `deltaTime` each (headless runs and tests).
    void RunFrames(int frames, float deltaTime = 1.0f / 60.0f);

    // Destroys every object at once (including surviving ones) and resets its clock (the shell at
    // exit; a test or a preview that wants a clean world makes an engine of its own).
    void Reset();

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    const std::vector<EngineSystem*>& Systems() const { return mSystems; }

    // Every object in scene (creation) order, destroyed-but-not-yet-removed ones included.
    const std::vector<std::shared_ptr<GameObject>>& Objects() const { return mObjects; }
    std::size_t ObjectCount() const { return mObjects.size(); }
    // How many behaviours have run their Start so far (a new object's first frame is part of
    // making it).
    std::uint64_t StartsRun() const { return mStartsRun; }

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
    friend class PhysicsWorld;
    static inline Engine* sCurrent = nullptr;
    [[noreturn]] static void NoCurrentEngine();
    void AdoptService(std::size_t id, void* service, void (*destroy)(void*), EngineSystem* system);
    template <class T>
    [[gnu::noinline]] T& MakeService() {
        std::size_t& id = detail::ServiceKey<T>::id;
        if (id == detail::kNoServiceSlot) id = detail::NextServiceId();
        T* made;
        if constexpr (std::is_constructible_v<T, Engine&>)
            made = new T(*this);
        else
            made = new T();
        EngineSystem* system = nullptr;
        if constexpr (std::is_base_of_v<EngineSystem, T>) system = made;
        AdoptService(
            id, made, [](void* p) { delete static_cast<T*>(p); }, system);
        return *made;
    }
    // The named services, kept at hand: the game asks for them many times a frame.
    PhysicsWorld& MakePhysics();
    RenderSystem& MakeRender();
    UISystem& MakeUI();
    AudioDevice& MakeAudio();
    AnimationSystem& MakeAnimation();
    Advertisement& MakeAds();
    PhysicsWorld* mPhysics = nullptr;
    RenderSystem* mRender = nullptr;
    UISystem* mUI = nullptr;
    AudioDevice* mAudio = nullptr;
    AnimationSystem* mAnimation = nullptr;
    Advertisement* mAds = nullptr;

    GameObject* NewObject(std::string name);
    void RegisterBehaviour(Behaviour* b);
    // A behaviour's class keeps the base version of a per-frame hook: none of its kind needs it.
    static void NoteEmptyHook(Behaviour* b, unsigned char hook);
    void AddRoutineOwner(Behaviour* b);
    void RunStarts();
    void RunHook(std::vector<Behaviour*>& list, unsigned char hook, const char* name,
                 void (Behaviour::*fn)());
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
    std::uint64_t mStartsRun = 0;
    std::vector<Behaviour*> mStartScratch;
    std::vector<EngineSystem*> mSystems;
    std::vector<EngineSystem*> mDrawOrder; // scratch of Frame
    // Services by id, and the order they were made in (they go in the reverse order).
    std::array<void*, detail::kServiceSlots> mServiceSlots{};
    struct MadeService {
        void* service;
        void (*destroy)(void*);
        EngineSystem* system;
        std::size_t id;
    };
    std::vector<MadeService> mMadeServices;
    std::unique_ptr<Clock> mClock; // parked here while another engine is current
    // Objects whose transform, parent, activity or layer changed since the physics world last
    // looked (GameObject::NoteChange).
    std::vector<GameObject*> mChangeNotes;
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
