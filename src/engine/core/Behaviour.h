#pragma once
// A behaviour is a component the engine calls. Hooks, in the order they come:
//
//   Awake            at once, inside AddComponent / template instantiation (object active), or when
//                    the object first becomes active
//   OnEnable         after Awake, and whenever the behaviour or its object becomes enabled/active
//   Start            once, before the behaviour's first FixedUpdate or Update
//   -- each frame --
//   FixedUpdate      each fixed step (0.02 s of scaled time), before the physics step of that step
//   OnCollisionEnter2D / OnCollisionStay2D / OnTriggerEnter2D
//                    after each physics step, for the contacts of that step
//   Update           once per frame
//   (routines)       StartRoutine callbacks resume after all Updates
//   LateUpdate       after all Updates and routines
//   -- end of frame --
//   OnDisable        when disabled, deactivated or destroyed
//   OnDestroy        at the end of the frame in which the object (or behaviour) was destroyed
//
// An exception thrown from a hook is caught by the engine and logged with the object's name and the
// hook; the hook ends there and the game goes on.
//
// The per-frame hooks of this class are empty, and a behaviour whose class keeps one of them empty
// is not called for it again once it has run: a level's thousands of tiles cost nothing per frame.
// Overrides therefore never call Behaviour::FixedUpdate, Update or LateUpdate.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collision2D.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return mEnabled; }
    void enabled(bool on);
    // Enabled and the object active in the hierarchy.
    inline bool isActiveAndEnabled() const; // (GameObject.h)

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { NoteEmptyHook(kEmptyFixedUpdate); }
    virtual void Update() { NoteEmptyHook(kEmptyUpdate); }
    virtual void LateUpdate() { NoteEmptyHook(kEmptyLateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(const Collision2D&) {}
    // A named operation called by name (animation events). Return true when handled.
    virtual bool OnMessage(std::string_view /*name*/) { return false; }

    // A routine is called once per frame (after Update, at any time scale) until it returns false,
    // the behaviour is destroyed or StopAllRoutines is called.
    void StartRoutine(std::function<bool()> step);
    void StopAllRoutines();

    // Start has run.
    bool started() const { return mStarted; }

protected:
    Behaviour() { mIsBehaviour = true; }

private:
    friend class GameObject;
    friend class Engine;
    friend class PhysicsWorld;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable ran last (not OnDisable)
    bool mRemoved = false;       // leaving the engine's lists at the end of this frame
    bool mRegistered = false;    // in the engine's lists
    bool mRoutineOwner = false;  // in the engine's list of behaviours with routines
    // The per-frame hooks found empty (the base versions ran).
    enum : unsigned char { kEmptyFixedUpdate = 1, kEmptyUpdate = 2, kEmptyLateUpdate = 4 };
    unsigned char mEmptyHooks = 0;
    void NoteEmptyHook(unsigned char hook);
    std::vector<std::function<bool()>> mRoutines;
};

} // namespace engine
