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
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Collision2D.h"
#include "platform/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return mEnabled; }
    void enabled(bool on);
    // Enabled and the object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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

protected:
    Behaviour() { mIsBehaviour = true; }

private:
    friend class GameObject;
    friend class Engine;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mStarted = false;
    bool mEnabledCalled = false; // OnEnable ran last (not OnDisable)
    std::vector<std::function<bool()>> mRoutines;
};

} // namespace engine
