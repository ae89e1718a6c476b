#pragma once
// Plays an animation controller (AnimatorController.h) on its object: shows the frames of the current
// state on the object's SpriteRenderer, follows the transitions whose conditions hold and sends the
// state's events to the object's behaviours. The animation system advances every enabled animator of
// an active object once per frame, after the Update hooks, by the scaled frame time; an animator that
// is switched off (or whose object is inactive) stands still.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimatorController.h"

namespace engine {

class AnimationSystem;

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& controller() const { return mController; }
    // Sets the controller, its parameters to their defaults and enters its default state.
    void controller(std::shared_ptr<const AnimatorController> c);
    bool enabled() const { return mEnabled; }
    void enabled(bool on) { mEnabled = on; }

    // Parameters by name; an unknown name or one of another kind is logged once and ignored.
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    // A trigger stays set until a transition that tests it fires, or until ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // Switches to a state at once. A negative normalizedTime keeps a state that is already playing
    // where it is (so calling it every frame does not restart the state); 0 or more starts the state
    // over at that point of its first pass (0.5 = half way; the events of the frame it lands on are
    // sent with the next advance). An unknown state is logged once.
    void Play(std::string_view stateName, float normalizedTime = -1);
    // Empty without a controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Seconds in the current state times its rate over its frame count: 1 after one pass.
    float normalizedTime() const;
    int currentFrame() const { return mShownFrame < 0 ? 0 : mShownFrame; }

    // Takes the controller, parameters, state and time of another animator (object copies).
    void CopyFrom(const Animator& other);

    // Transitions, then time (called by the animation system).
    void Advance(float deltaTime);

    const char* TypeName() const override { return "Animator"; }

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    const AnimatorController::State& state() const {
        return mController->states()[static_cast<size_t>(mState)];
    }
    int Param(std::string_view name, AnimatorController::ParamType type, const char* what) const;
    bool Holds(const AnimatorController::Transition& t) const;
    bool Finished() const;
    void EvaluateTransitions();
    void Enter(int state);
    void Show(int frame);
    // False when the event changed the state (the old state's time line ends there).
    bool Fire(int frame);
    void Warn(const std::string& message) const;

    std::shared_ptr<const AnimatorController> mController;
    std::vector<Value> mValues;
    bool mEnabled = true;
    int mState = -1;
    double mTime = 0;      // seconds in the current state
    long long mFired = -1; // last frame step whose events have been sent (counting on through loops)
    int mShownFrame = -1;
    bool mEnded = false;   // a non-looping state has played through
    long long mCycles = 0; // completed passes of a looping state
    unsigned mSerial = 0;  // changes whenever a state is entered
    mutable std::set<std::string, std::less<>> mWarned;
    // The animation system of the engine it was made in.
    AnimationSystem* mSystem;
};

} // namespace engine
