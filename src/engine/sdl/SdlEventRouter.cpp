/*
 * Handle takes one SDL event at a time, sorts it by type, and either updates the engine's pointer,
 * text, keyboard or gamepad input or returns an action for the caller. Positions are converted to
 * output pixels with the sizes last given to SetSizes, so those must follow the window as it
 * changes. The held mouse button and the fingers that are down are remembered between events,
 * which lets a Down be matched by one Up even when focus is lost midway. Of the open controllers
 * one is active at a time, and button and axis events from the others are dropped.
 */
#include "engine/sdl/SdlEventRouter.h"

#include <algorithm>
#include <set>

#include "engine/core/Debug.h"
#include "engine/input/Gamepad.h"
#include "engine/input/PointerInput.h"
#include "engine/input/TextInput.h"

namespace engine {

// The controllers must be closed while SDL is still running, so the router has to be destroyed
// before SDL_Quit.
SdlEventRouter::~SdlEventRouter() {
    for (auto* c : mControllers)
        SDL_GameControllerClose(c);
    if (mActive >= 0) Gamepad::Disconnect();
}

// Sizes are kept at 1 or more because MouseToScreen divides by the window's size.
void SdlEventRouter::SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    mWindowW = std::max(1, windowWidth);
    mWindowH = std::max(1, windowHeight);
    mOutputW = std::max(1, outputWidth);
    mOutputH = std::max(1, outputHeight);
}

// With a 1280x720 window and 2560x1440 output, the mouse at (320, 180) scales to (640, 360) and,
// counted from the bottom, becomes (640, 1080).
Vector2 SdlEventRouter::MouseToScreen(float x, float y) const {
    float px = x * static_cast<float>(mOutputW) / static_cast<float>(mWindowW);
    float py = y * static_cast<float>(mOutputH) / static_cast<float>(mWindowH);
    return {px, static_cast<float>(mOutputH) - py};
}

// Touch positions run from 0 to 1 from the top-left corner, so the window's size plays no part: ny
// 0.25 on a 1440 pixel high output gives y 1080.
Vector2 SdlEventRouter::TouchToScreen(float nx, float ny) const {
    return {nx * static_cast<float>(mOutputW), (1.0f - ny) * static_cast<float>(mOutputH)};
}

// Forgetting the held state here also means that a real button or finger release arriving later
// finds nothing held and sends no second Up.
void SdlEventRouter::ReleasePointers() {
    if (mMouseHeld) {
        mMouseHeld = false;
        PointerInput::Push({PointerEvent::Type::Up, -1, mMouseLast});
    }
    for (auto& [touch, held] : mFingers)
        PointerInput::Push({PointerEvent::Type::Up, held.pointerId, held.last});
    mFingers.clear();
}

SdlEventRouter::Action SdlEventRouter::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return Action::Quit;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // Releases that happen while the window is away may never be reported, so everything held
        // is let go now; otherwise keys and pointers could stay stuck down.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            ReleasePointers();
            Keyboard::ReleaseAll();
            return Action::Hidden;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            return Action::Shown;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleasePointers();
            Keyboard::ReleaseAll();
            return Action::None;
        // SDL can send both events for one resize. Both give the same answer, and measuring the
        // sizes twice does no harm.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            return Action::Resized;
        default:
            return Action::None;
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        MouseButton(e.button);
        return Action::None;
    case SDL_MOUSEMOTION:
        MouseMotion(e.motion);
        return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        Finger(e.tfinger);
        return Action::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return KeyEvent(e.key);
    case SDL_TEXTINPUT:
        TextInput::PushText(e.text.text);
        return Action::None;
    case SDL_CONTROLLERDEVICEADDED:
        ControllerAdded(e.cdevice.which);
        return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
        ControllerRemoved(e.cdevice.which);
        return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        ControllerButton(e.cbutton);
        return Action::None;
    case SDL_CONTROLLERAXISMOTION:
        ControllerAxis(e.caxis);
        return Action::None;
    default:
        return Action::None;
    }
}

void SdlEventRouter::MouseButton(const SDL_MouseButtonEvent& b) {
    // Touches arrive as fingers; SDL's mouse copies of them would be a second pointer.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    // The mouse has the fixed pointer id -1, which can't clash with fingers, whose ids start at 0.
    Vector2 p = MouseToScreen(static_cast<float>(b.x), static_cast<float>(b.y));
    mMouseLast = p;
    if (b.type == SDL_MOUSEBUTTONDOWN) {
        if (mMouseHeld) return;
        mMouseHeld = true;
        PointerInput::Push({PointerEvent::Type::Down, -1, p});
    } else {
        // An Up without a known Down is dropped, as happens when ReleasePointers has already ended
        // the press.
        if (!mMouseHeld) return;
        mMouseHeld = false;
        PointerInput::Push({PointerEvent::Type::Up, -1, p});
    }
}

void SdlEventRouter::MouseMotion(const SDL_MouseMotionEvent& m) {
    if (m.which == SDL_TOUCH_MOUSEID) return;
    Vector2 p = MouseToScreen(static_cast<float>(m.x), static_cast<float>(m.y));
    mMouseLast = p;
    PointerInput::Push({mMouseHeld ? PointerEvent::Type::Drag : PointerEvent::Type::Move, -1, p});
}

void SdlEventRouter::Finger(const SDL_TouchFingerEvent& f) {
    // The key pairs device and finger, so equal finger ids on two touch devices stay apart.
    Touch key{f.touchId, f.fingerId};
    Vector2 p = TouchToScreen(f.x, f.y);
    auto it = mFingers.find(key);
    if (f.type == SDL_FINGERDOWN) {
        if (it != mFingers.end()) return;
        // The lowest pointer id no held finger uses, so ids stay small and are reused.
        std::set<int> used;
        for (auto& [k, h] : mFingers)
            used.insert(h.pointerId);
        // With ids 0, 1 and 2 held and 1 lifted, the next finger gets 1 again.
        int id = 0;
        while (used.count(id))
            ++id;
        mFingers[key] = {id, p};
        PointerInput::Push({PointerEvent::Type::Down, id, p});
        return;
    }
    // Motion or lifting of an unknown finger is ignored. A finger that stays down through
    // ReleasePointers therefore has no effect until it is lifted and put down again.
    if (it == mFingers.end()) return;
    it->second.last = p;
    if (f.type == SDL_FINGERMOTION) {
        PointerInput::Push({PointerEvent::Type::Drag, it->second.pointerId, p});
    } else {
        PointerInput::Push({PointerEvent::Type::Up, it->second.pointerId, p});
        mFingers.erase(it);
    }
}

// Scancodes name a key's place on the keyboard, not the letter printed on it, so the layout
// doesn't change the result. The range cases add an offset (C is A + 2), so Key must keep A to Z,
// Num1 to Num9 and F1 to F12 consecutive and in this order.
Key SdlEventRouter::KeyFor(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    // Zero needs its own case because SDL numbers it after 9, not before 1.
    switch (sc) {
    case SDL_SCANCODE_0:
        return Key::Num0;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_DELETE:
        return Key::Delete;
    case SDL_SCANCODE_HOME:
        return Key::Home;
    case SDL_SCANCODE_END:
        return Key::End;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightCtrl;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    default:
        return Key::Unknown;
    }
}

SdlEventRouter::Action SdlEventRouter::KeyEvent(const SDL_KeyboardEvent& k) {
    Key key = KeyFor(k.keysym.scancode);
    bool down = k.type == SDL_KEYDOWN;
    // Holding the key sends repeated downs; only the first one toggles, or the window would keep
    // switching back and forth.
    if (down && (key == Key::F11 || (key == Key::Enter && (k.keysym.mod & KMOD_ALT)))) {
        // The shell's own keys: the game never sees them.
        return k.repeat ? Action::None : Action::ToggleFullscreen;
    }
    // Editing keys repeat while held, except Enter.
    if (down && TextInput::active() && !(key == Key::Enter && k.repeat)) TextInput::PushKey(key);
    // Repeats end here, after the text field had its chance at them, so Keyboard gets one Press
    // for one physical press.
    if (k.repeat) return Action::None;
    if (down)
        Keyboard::Press(key);
    else
        Keyboard::Release(key);
    return Action::None;
}

// SDL's added event carries a device index, while its removed, button and axis events carry an
// instance id. The index is only good for opening the device; the instance id is what gets
// compared from then on.
void SdlEventRouter::ControllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (auto* c : mControllers)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance) return; // already open
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        Debug::LogWarning(std::string("cannot open game controller: ") + SDL_GetError());
        return;
    }
    mControllers.push_back(c);
    // The first controller becomes the active one; later ones are opened too but wait as spares.
    if (mActive < 0) {
        mActive = instance;
        const char* name = SDL_GameControllerName(c);
        Gamepad::Connect(name ? name : "game controller");
        Debug::Log(std::string("game controller connected: ") + Gamepad::name());
    }
}

void SdlEventRouter::ControllerRemoved(SDL_JoystickID instance) {
    auto it = std::find_if(mControllers.begin(), mControllers.end(), [&](SDL_GameController* c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance;
    });
    if (it == mControllers.end()) return;
    SDL_GameControllerClose(*it);
    mControllers.erase(it);
    // Losing a spare changes nothing for the game.
    if (instance != mActive) return;
    Gamepad::Disconnect();
    mActive = -1;
    Debug::Log("game controller disconnected");
    // The spare that was plugged in earliest takes over: with A active and B and C waiting,
    // unplugging A makes B active.
    if (!mControllers.empty()) {
        SDL_GameController* next = mControllers.front();
        mActive = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(next));
        const char* name = SDL_GameControllerName(next);
        Gamepad::Connect(name ? name : "game controller");
    }
}

void SdlEventRouter::ControllerButton(const SDL_ControllerButtonEvent& b) {
    if (b.which != mActive) return;
    GamepadButton button;
    switch (b.button) {
    case SDL_CONTROLLER_BUTTON_A:
        button = GamepadButton::A;
        break;
    case SDL_CONTROLLER_BUTTON_B:
        button = GamepadButton::B;
        break;
    case SDL_CONTROLLER_BUTTON_X:
        button = GamepadButton::X;
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        button = GamepadButton::Y;
        break;
    case SDL_CONTROLLER_BUTTON_START:
        button = GamepadButton::Start;
        break;
    case SDL_CONTROLLER_BUTTON_BACK:
        button = GamepadButton::Back;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        button = GamepadButton::DPadUp;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        button = GamepadButton::DPadDown;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        button = GamepadButton::DPadLeft;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        button = GamepadButton::DPadRight;
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        button = GamepadButton::LeftShoulder;
        break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        button = GamepadButton::RightShoulder;
        break;
    // Buttons without a counterpart here leave before SetButton, so button is set whenever it is
    // used.
    default:
        return;
    }
    Gamepad::SetButton(button, b.state == SDL_PRESSED);
}

void SdlEventRouter::ControllerAxis(const SDL_ControllerAxisEvent& a) {
    if (a.which != mActive) return;
    SDL_GameController* c = SDL_GameControllerFromInstanceID(a.which);
    if (!c) return;
    // Only the left stick is passed on; the triggers and the right stick are ignored.
    if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // The raw range is -32768 to 32767, so the lowest value would come out just below -1 and is
    // clamped.
    auto norm = [](Sint16 v) { return std::max(-1.0f, static_cast<float>(v) / 32767.0f); };
    // An event tells of one axis, but the stick is set as a pair, so both are read from the
    // controller's current state.
    Gamepad::SetLeftStickRaw(norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX)),
                             norm(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY)));
}

} // namespace engine
