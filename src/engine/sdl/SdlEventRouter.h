#pragma once
// Turns SDL's events into the engine's input: pointer events from the mouse and from each finger,
// keyboard and gamepad state, typed text. Returns what the shell itself has to act on (quit, the
// fullscreen toggle, the window being minimised or brought back).
#include <SDL.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Keyboard.h"

namespace engine {

class SdlEventRouter {
public:
    enum class Action { None, Quit, ToggleFullscreen, Hidden, Shown, Resized };

    SdlEventRouter() = default;
    ~SdlEventRouter();
    SdlEventRouter(const SdlEventRouter&) = delete;
    SdlEventRouter& operator=(const SdlEventRouter&) = delete;

    // The window's size in SDL's window coordinates and the renderer's output size in pixels (they
    // differ on high-DPI displays).
    void SetSizes(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    Action Handle(const SDL_Event& e);

    // Screen points (pixels, origin bottom-left, y up) of a mouse position in window coordinates and
    // of a normalised touch position.
    Vector2 MouseToScreen(float x, float y) const;
    Vector2 TouchToScreen(float nx, float ny) const;
    // Ends every held pointer (focus lost) with an Up where it was last seen.
    void ReleasePointers();

    static Key KeyFor(SDL_Scancode scancode);

private:
    void MouseButton(const SDL_MouseButtonEvent& b);
    void MouseMotion(const SDL_MouseMotionEvent& m);
    void Finger(const SDL_TouchFingerEvent& f);
    Action KeyEvent(const SDL_KeyboardEvent& k);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(SDL_JoystickID instance);
    void ControllerButton(const SDL_ControllerButtonEvent& b);
    void ControllerAxis(const SDL_ControllerAxisEvent& a);

    int mWindowW = 1280, mWindowH = 720, mOutputW = 1280, mOutputH = 720;
    bool mMouseHeld = false;
    Vector2 mMouseLast;
    struct Touch {
        std::int64_t touchId;
        std::int64_t fingerId;
        bool operator<(const Touch& o) const {
            return touchId != o.touchId ? touchId < o.touchId : fingerId < o.fingerId;
        }
    };
    struct HeldFinger {
        int pointerId;
        Vector2 last;
    };
    std::map<Touch, HeldFinger> mFingers;
    std::vector<SDL_GameController*> mControllers; // in the order they were plugged in
    SDL_JoystickID mActive = -1;
};

} // namespace engine
