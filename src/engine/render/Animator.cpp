/*
 * Plays the states of an AnimatorController on one object, showing sprite frames and sending the
 * object the messages tied to them. Each Advance first takes at most one transition, judged on the
 * parameter values and on whether the state has finished, then moves time on and walks through the
 * frames reached. Transitions, Play and a new controller go through Enter, which restarts the
 * clock and the record of fired frames. A handler may change the state in the middle of that walk,
 * so Fire tells its caller when to stop.
 */
#include "engine/render/Animator.h"

#include "engine/core/Engine.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/AnimationSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// currentStateName returns a reference, so having no state needs a string that outlives the call.
const std::string kNoState;
constexpr float kEqualEpsilon = 1e-5f;
} // namespace

using ParamType = AnimatorController::ParamType;
using Op = AnimatorController::Op;

Animator::Animator() : mSystem(&Engine::Current().animation()) { mSystem->Add(this); }

Animator::~Animator() { mSystem->Remove(this); }

// Values are laid out in the order of the controller's parameters, so one index serves both lists.
// A null controller leaves the state at -1, which Advance takes as nothing to play.
void Animator::controller(std::shared_ptr<const AnimatorController> c) {
    mController = std::move(c);
    mValues.clear();
    mState = -1;
    if (!mController) return;
    for (const auto& p : mController->parameters())
        mValues.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    Enter(mController->defaultState());
}

void Animator::CopyFrom(const Animator& o) {
    mController = o.mController;
    mValues = o.mValues;
    mEnabled = o.mEnabled;
    mState = o.mState;
    mTime = o.mTime;
    mFired = o.mFired;
    mShownFrame = o.mShownFrame;
    mEnded = o.mEnded;
    mCycles = o.mCycles;
    // A Fire in progress on this animator must notice that its state was replaced.
    ++mSerial;
}

void Animator::Warn(const std::string& message) const {
    // Each distinct message is logged once per animator, so a wrong name used every frame does not
    // flood the log.
    if (mWarned.insert(message).second) Debug::LogWarning(message);
}

// Turns a name into an index into mValues, or -1 when the name is unknown or of another type;
// setters then do nothing and getters return zero or false. Without a controller it gives -1 with
// no warning.
int Animator::Param(std::string_view name, ParamType type, const char* what) const {
    if (!mController) return -1;
    int i = mController->FindParameter(name);
    if (i < 0) {
        Warn("animator of " + this->name() + ": no parameter " + std::string(name) + " in " +
             mController->name());
        return -1;
    }
    if (mController->parameters()[static_cast<size_t>(i)].type != type) {
        Warn("animator of " + this->name() + ": parameter " + std::string(name) + " is not a " + what);
        return -1;
    }
    return i;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, ParamType::Float, "float"); i >= 0) mValues[static_cast<size_t>(i)].f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, ParamType::Int, "int"); i >= 0) mValues[static_cast<size_t>(i)].i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, ParamType::Bool, "bool"); i >= 0) mValues[static_cast<size_t>(i)].b = value;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that tests it is taken, ResetTrigger is called or the
    // controller is set again.
    if (int i = Param(name, ParamType::Trigger, "trigger"); i >= 0) mValues[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, ParamType::Trigger, "trigger"); i >= 0) mValues[static_cast<size_t>(i)].b = false;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, ParamType::Float, "float");
    return i >= 0 ? mValues[static_cast<size_t>(i)].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, ParamType::Int, "int");
    return i >= 0 ? mValues[static_cast<size_t>(i)].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, ParamType::Bool, "bool");
    return i >= 0 && mValues[static_cast<size_t>(i)].b;
}

const std::string& Animator::currentStateName() const { return mState >= 0 ? state().name : kNoState; }

float Animator::normalizedTime() const {
    if (mState < 0) return 0;
    const auto& st = state();
    size_t n = std::max<size_t>(st.frameNames.size(), 1);
    // A looping state's time is not wrapped, so this passes 1: 4 frames at rate 8 and a time of
    // 1.25 give 2.5, halfway through the third pass.
    return static_cast<float>(mTime * st.rate / static_cast<double>(n));
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!mController) {
        Warn("animator of " + name() + ": Play(" + std::string(stateName) + ") without a controller");
        return;
    }
    int s = mController->FindState(stateName);
    if (s < 0) {
        Warn("animator of " + name() + ": no state " + std::string(stateName) + " in " + mController->name());
        return;
    }
    // A negative time leaves a state that is already playing alone; zero or more restarts it.
    if (s == mState && normalizedTime < 0) return;
    Enter(s);
    const auto& st = state();
    if (normalizedTime > 0 && st.rate > 0) {
        size_t n = std::max<size_t>(st.frameNames.size(), 1);
        double length = static_cast<double>(n) / st.rate;
        // A state that does not loop is kept just short of its end, so that 1 lands on the last
        // frame: with 4 frames at rate 8, 0.5 s becomes a hair less and the step is 3, not 4. A
        // looping state wraps to frame 0 instead.
        mTime = std::min(static_cast<double>(normalizedTime), st.loop ? 1.0 : 1.0 - 1e-9) * length;
        long long step = static_cast<long long>(std::floor(mTime * st.rate));
        if (st.loop && step >= static_cast<long long>(n)) {
            mTime = 0;
            step = 0;
        }
        // Events of the frames jumped over are skipped; those of the frame landed on go with the
        // next Advance.
        mFired = step - 1;
        Show(static_cast<int>(step % static_cast<long long>(n)));
    }
}

void Animator::Enter(int s) {
    mState = s;
    mTime = 0;
    mFired = -1;
    mEnded = false;
    mCycles = 0;
    mShownFrame = -1;
    ++mSerial;
    const auto& st = state();
    if (st.frameNames.empty()) return; // a state without frames leaves the picture alone
    Show(0);
}

void Animator::Show(int frame) {
    const auto& st = state();
    if (st.frameNames.empty() || frame == mShownFrame) return;
    auto* r = GetComponent<SpriteRenderer>();
    if (!r) return;
    // Only the first frame shown after Enter sets the flip. With no renderer mShownFrame stays as
    // it was, so a later Show tries again.
    if (mShownFrame < 0) r->flipX(st.flipX);
    mShownFrame = frame;
    r->sprite(st.frames[static_cast<size_t>(frame)]);
}

// Sends the messages of one frame, with -1 standing for the end of a pass. False means a handler
// entered a state or changed the controller: the caller's state and step are stale and it must
// return at once.
bool Animator::Fire(int frame) {
    unsigned serial = mSerial;
    auto controller = mController; // an event may replace the controller; keep this one alive
    const auto& st = state();
    for (const auto& e : st.events) {
        if (e.frame != frame) continue;
        gameObject().SendMessage(e.call);
        if (mSerial != serial || mController != controller) return false;
    }
    return true;
}

bool Animator::Finished() const {
    const auto& st = state();
    // A looping state counts as finished from its first full pass on.
    return st.loop ? mCycles > 0 : mEnded;
}

// All conditions must hold; a transition without any holds as soon as its atEnd demand is met.
bool Animator::Holds(const AnimatorController::Transition& t) const {
    if (t.atEnd && !Finished()) return false;
    for (const auto& c : t.conditions) {
        const Value& v = mValues[static_cast<size_t>(c.parameter)];
        bool isFloat = mController->parameters()[static_cast<size_t>(c.parameter)].type == ParamType::Float;
        float x = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.op) {
        case Op::Greater:
            ok = x > c.value;
            break;
        case Op::Less:
            ok = x < c.value;
            break;
        case Op::Equals:
            // Floats match within a tolerance, integers exactly, against the condition's value cut
            // to a whole number.
            ok = isFloat ? std::fabs(x - c.value) <= kEqualEpsilon : v.i == static_cast<int>(c.value);
            break;
        case Op::NotEquals:
            ok = isFloat ? std::fabs(x - c.value) > kEqualEpsilon : v.i != static_cast<int>(c.value);
            break;
        case Op::True:
        case Op::Trigger:
            ok = v.b;
            break;
        case Op::False:
            ok = !v.b;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Transitions from any state come before the state's own, and within each list the first that
// holds wins.
void Animator::EvaluateTransitions() {
    const AnimatorController::Transition* chosen = nullptr;
    for (const auto& t : mController->anyStateTransitions()) {
        // Without this, a condition that stays true would restart the state on every frame.
        if (t.target == mState && !t.toSelf) continue;
        if (Holds(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (const auto& t : state().transitions)
            if (Holds(t)) {
                chosen = &t;
                break;
            }
    if (!chosen) return;
    // Only the triggers of the transition taken are used up; others stay set for later.
    for (const auto& c : chosen->conditions)
        if (c.op == Op::Trigger) mValues[static_cast<size_t>(c.parameter)].b = false;
    Enter(chosen->target);
}

void Animator::Advance(float deltaTime) {
    if (!mController || !mEnabled || mState < 0) return;
    EvaluateTransitions();
    const auto& st = state();
    const long long n = static_cast<long long>(std::max<size_t>(st.frameNames.size(), 1));
    if (st.rate <= 0) {
        // Holds its first frame for good; its frame-0 events go once.
        Show(0);
        if (mFired < 0) {
            mFired = 0;
            Fire(0);
        }
        return;
    }
    if (!st.loop && mEnded) return;
    mTime += deltaTime;
    long long step = static_cast<long long>(std::floor(mTime * st.rate));
    if (!st.loop) {
        // Every frame passed is visited, so a slow frame loses no events: from the start, 0.25 s
        // at rate 8 fires frames 0, 1 and 2.
        for (long long f = mFired + 1; f <= std::min(step, n - 1); ++f) {
            mFired = f;
            Show(static_cast<int>(f));
            if (!Fire(static_cast<int>(f))) return;
        }
        if (step >= n) {
            // The end is recorded before the handlers run, because one may call Play, and writing
            // these afterwards would spoil the new state's clock.
            mEnded = true;
            mTime = static_cast<double>(n) / st.rate;
            Fire(-1);
        }
        return;
    }
    // A very long frame (a stall) replays at most the last pass.
    if (step - mFired > 2 * n + 2) {
        // With 4 frames, mFired 3 and step 20, 12 steps are skipped: mCycles grows by 3, mFired
        // becomes 15, and the loop below plays 16 to 20.
        long long skipped = (step - n - 1) - mFired;
        mCycles += skipped / n;
        mFired = step - n - 1;
    }
    for (long long f = mFired + 1; f <= step; ++f) {
        mFired = f;
        // A multiple of the frame count closes the previous pass: with 4 frames, step 4 counts a
        // cycle and fires the end events before frame 0 shows again.
        if (f > 0 && f % n == 0) {
            ++mCycles;
            if (!Fire(-1)) return;
        }
        Show(static_cast<int>(f % n));
        if (!Fire(static_cast<int>(f % n))) return;
    }
}

} // namespace engine
