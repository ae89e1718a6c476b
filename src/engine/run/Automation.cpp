/*
 * Plays a script of input, waits and checks against the running game. Begin runs the first
 * commands, and AfterFrame, called once after each frame, finishes what is pending and then lets
 * Advance run commands until one needs frames to pass. Pending work sits in mFramesLeft,
 * mScreenshot, mRelease and mWaitLeft. Both calls return true while the script goes on and false
 * once it has ended or failed; mFailed tells the two apart.
 */
#include "engine/run/Automation.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Gamepad.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"
#include "engine/input/VirtualStick.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {

Automation::Automation(AutomationScript script) : mScript(std::move(script)) {}

bool Automation::Begin() { return Advance(); }

// Pending work is settled in a fixed order: frames, screenshot, release, wait, and only then the
// next command.
bool Automation::AfterFrame(float deltaTime) {
    // With mFramesLeft at 3, the first two calls return here and the third goes on, so exactly
    // three frames pass.
    if (mFramesLeft > 0 && --mFramesLeft > 0) return true;
    if (const ScriptCommand* shot = mScreenshot) {
        mScreenshot = nullptr;
        Renderer* r = Renderer::Current();
        if (!r) return Fail(*shot, "nothing to take a screenshot of");
        if (!r->SaveScreenshot(shot->text)) return Fail(*shot, "cannot write the screenshot " + shot->text);
        Debug::Log("screenshot " + shot->text);
    }
    if (mRelease) {
        // Moved out and then set to null, because a moved-from std::function is not guaranteed to
        // be empty and the release could run again.
        auto release = std::move(mRelease);
        mRelease = nullptr;
        release();
        // One more frame, so the game sees the release before the next command acts.
        mFramesLeft = 1;
        return true;
    }
    if (mWaitLeft > 0) {
        mWaitLeft -= deltaTime;
        // The tolerance keeps a rounding remainder from costing a frame. At 1/60 s a frame, a wait
        // of 0.05 s takes three frames and one of 0.02 s takes two; the overshoot is not carried
        // over.
        if (mWaitLeft > 1e-6) return true;
        mWaitLeft = 0;
    }
    return Advance();
}

// A failed script counts as finished and gives 0 too; its line stands in mFailure.
int Automation::unfinishedLine() const {
    if (mFinished) return 0;
    return mLine;
}

// Returns false so that a caller can end the run with "return Fail(...)".
bool Automation::Fail(const ScriptCommand& c, const std::string& problem) {
    mFailed = true;
    mFinished = true;
    mFailure = mScript.source() + ":" + std::to_string(c.line) + ": " + problem;
    Debug::LogError(mFailure);
    return false;
}

// A pad that is already connected is used as it is.
void Automation::PlugPad() {
    if (!Gamepad::connected()) Gamepad::Connect("automation game pad");
}

// The down event goes in now and the up event from AfterFrame one frame later, both with pointer
// id -1 so that they belong together.
void Automation::Press(Vector2 point) {
    PointerInput::Push({PointerEvent::Type::Down, -1, point});
    mRelease = [point] { PointerInput::Push({PointerEvent::Type::Up, -1, point}); };
    mFramesLeft = 1;
}

// Commands that break run on in the same frame; those that return true let at least one frame
// pass. mNext must move past a command before either, or it would run again.
bool Automation::Advance() {
    using K = ScriptCommand::Kind;
    const auto& commands = mScript.commands();
    while (mNext < commands.size()) {
        const ScriptCommand& c = commands[mNext];
        mLine = c.line;
        switch (c.kind) {
        case K::Wait:
            ++mNext;
            // A zero wait costs no frame: the next command follows at once.
            if (c.seconds <= 1e-9) break;
            mWaitLeft = c.seconds;
            return true;
        case K::Frames:
            ++mNext;
            if (c.frames <= 0) break;
            mFramesLeft = c.frames;
            return true;
        case K::Click: {
            GameObject* obj = GameObject::Find(c.text);
            if (!obj) return Fail(c, "no active object named " + c.text);
            // The object is looked up and located when the command runs, so the click goes to
            // where it stands now.
            auto point = PointerInput::Locate(*obj);
            if (!point) return Fail(c, c.text + " is not on the screen");
            ++mNext;
            Press(*point);
            return true;
        }
        case K::Tap:
            ++mNext;
            Press(c.point);
            return true;
        case K::Joystick:
            // Held until a JoystickRelease command; no frame passes here, so a Wait or Frames must
            // follow for the game to see it.
            VirtualStick::Hold(c.point);
            ++mNext;
            break;
        case K::JoystickRelease:
            VirtualStick::Release();
            ++mNext;
            break;
        case K::Fire:
            VirtualStick::Fire(c.down);
            ++mNext;
            break;
        case K::Key: {
            TextInput::PushKey(c.key); // an input field being edited takes it as the window's would
            Keyboard::Press(c.key);
            // The release runs in a later call, so the key is captured by value.
            Key key = c.key;
            mRelease = [key] { Keyboard::Release(key); };
            mFramesLeft = 1;
            ++mNext;
            return true;
        }
        // Unlike Key, this leaves the key down until a KeyUp, and commands after it run in the
        // same frame.
        case K::KeyDown:
            TextInput::PushKey(c.key);
            Keyboard::Press(c.key);
            ++mNext;
            break;
        case K::KeyUp:
            Keyboard::Release(c.key);
            ++mNext;
            break;
        case K::Pad: {
            PlugPad();
            Gamepad::SetButton(c.button, true);
            GamepadButton button = c.button;
            mRelease = [button] { Gamepad::SetButton(button, false); };
            mFramesLeft = 1;
            ++mNext;
            return true;
        }
        case K::PadDown:
        case K::PadUp:
            PlugPad();
            Gamepad::SetButton(c.button, c.kind == K::PadDown);
            ++mNext;
            break;
        case K::Stick:
        case K::StickRelease:
            PlugPad();
            // Raw axes report y downwards.
            Gamepad::SetLeftStickRaw(c.kind == K::Stick ? c.point.x : 0, c.kind == K::Stick ? -c.point.y : 0);
            ++mNext;
            break;
        case K::Type:
            // Text would have no taker, so the script fails here instead of at a later check.
            if (!TextInput::active()) return Fail(c, "no input field is taking text");
            TextInput::PushText(c.text);
            ++mNext;
            break;
        case K::Screenshot:
            // One more frame, so the picture shows what the commands before it did.
            mScreenshot = &c;
            mFramesLeft = 1;
            ++mNext;
            return true;
        case K::ExpectScene: {
            const std::string& current = SceneManager::ActiveSceneName();
            if (current != c.text)
                return Fail(c, "expected scene " + c.text + ", but the scene is " +
                                   (current.empty() ? std::string("(none)") : current));
            ++mNext;
            break;
        }
        case K::ExpectObject: {
            GameObject* obj = GameObject::Find(c.text);
            if (!obj) return Fail(c, "expected an object named " + c.text + ", but there is none");
            // Uses the effective alpha, so an object that exists but is fully faded out does not
            // pass.
            if (CanvasGroup::EffectiveAlpha(*obj) <= 0) return Fail(c, c.text + " is there but hidden");
            ++mNext;
            break;
        }
        case K::ExpectText: {
            GameObject* obj = GameObject::Find(c.text);
            // A label, or an input field (by its text, not its placeholder).
            const InputField* field = obj ? obj->GetComponent<InputField>() : nullptr;
            // An object with both components is read as an input field.
            const Text* label = obj && !field ? obj->GetComponent<Text>() : nullptr;
            if (!label && !field) return Fail(c, "expected a label named " + c.text + ", but there is none");
            const std::string& shown = field ? field->text() : label->text();
            if (shown != c.expected)
                return Fail(c, c.text + " shows \"" + shown + "\", not \"" + c.expected + "\"");
            ++mNext;
            break;
        }
        case K::Log:
            Debug::Log("script: " + c.text);
            ++mNext;
            break;
        case K::Quit:
            // Jumps past the remaining commands, so the loop ends and the script finishes without
            // a failure.
            mNext = commands.size();
            break;
        }
    }
    mFinished = true;
    return false;
}

} // namespace engine
