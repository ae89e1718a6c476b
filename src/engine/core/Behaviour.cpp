/*
 * Turns changes of the enabled flag into paired OnEnable and OnDisable calls, and stores routines
 * for the engine to resume.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"

namespace engine {

void Behaviour::enabled(bool on) {
    if (mEnabled == on) return;
    mEnabled = on;
    GameObject& go = gameObject();
    // Here only the flag changes and no hook runs.
    if (!go.activeInHierarchy() || go.destroyed() || !mAwoken) return;
    if (on && !mEnabledCalled) {
        // Set before the hook runs, so a hook that switches enabled again sees the current state.
        mEnabledCalled = true;
        Engine::Guard(this, "OnEnable", [this] { OnEnable(); });
    } else if (!on && mEnabledCalled) {
        mEnabledCalled = false;
        Engine::Guard(this, "OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::StartRoutine(std::function<bool()> step) {
    if (!step) return;
    mRoutines.push_back(std::move(step));
    if (!mRoutineOwner && attached()) gameObject().engine().AddRoutineOwner(this);
}

void Behaviour::NoteEmptyHook(unsigned char hook) {
    mEmptyHooks |= hook;
    Engine::NoteEmptyHook(this, hook);
}

void Behaviour::StopAllRoutines() { mRoutines.clear(); }

} // namespace engine
