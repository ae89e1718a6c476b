#pragma once
// Keyboard and game-pad use of the interface: one control at a time has the focus, drawn with a
// bright frame round it (and in its highlighted look) while the keys or the game pad are in use.
//
//   arrows, d-pad, left stick   move the focus to the nearest control that way (held: repeats)
//   Tab / Shift+Tab             the next / previous control in reading order, wrapping round
//   Enter, Space, pad A         press the focused control: a button clicks, a toggle flips, a
//                               drop-down opens its list (the focus goes into it; choosing an
//                               entry brings it back), an input field starts taking text
//   left / right on a slider    change its value by a twentieth of its range
//   Escape, pad B               close an open list or end an edit (going back a screen or closing
//                               a dialog is the scene's own Escape handling)
//
// The controls within reach are those a pointer could press: usable, navigable, and the topmost
// thing at their middle, so an open dialog keeps the focus inside it. When the focused control goes
// out of reach (a dialog opens over it, or closes with it) the focus returns to the control that
// had it before, if that is in reach again, or goes to the preferred control in reach (a screen's or
// a dialog's main button), or to the first one in reading order.
//
// While an input field takes text, the typed keys edit it (see TextInput): Enter ends the edit, and
// up, down and Tab end it and move on. Keys and buttons the navigator acts on are consumed for the
// frame, so what runs after it does not act on them again.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class Image;
class Selectable;

class FocusNavigator : public Behaviour {
public:
    enum class Move { Up, Down, Left, Right, Next, Previous };

    // Sorting order of the focus frame's canvas: over every canvas, open lists included.
    static constexpr int FrameSortingOrder = 31000;
    // Held keys and sticks repeat their move after this long, then at this interval (real time).
    static constexpr float RepeatDelay = 0.4f;
    static constexpr float RepeatInterval = 0.12f;

    const char* TypeName() const override { return "FocusNavigator"; }

    // Navigation runs only while this says so (null: always). The game scene navigates its dialogs,
    // not the HUD under the playing field.
    std::function<bool()> Enabled;

    Selectable* focused() const { return mFocused.get(); }
    void Focus(Selectable* control);
    // Moves the focus; false when there is nowhere to go.
    bool MoveFocus(Move move);
    // Presses the focused control as Enter does; false when nothing is focused.
    bool Submit();

    // The controls within reach now, in reading order (top to bottom, then left to right).
    static std::vector<Selectable*> Reachable();
    static bool IsReachable(const Selectable& control);
    // The navigator of the scene, if any.
    static FocusNavigator* Current();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Active() const;
    // Keeps the focus on a control within reach; false when there is none.
    bool EnsureFocus();
    void SetFocus(Selectable* control, bool remember);
    void HandleInput();
    // One move of the arrows: a slider's value, or the focus.
    bool Step(Move move);
    void PlaceFrame();

    Ref<Selectable> mFocused;
    std::vector<Ref<Selectable>> mEarlier; // focused before, most recent last
    Ref<Canvas> mFrameCanvas;
    Ref<Image> mFrame;
    bool mEditedLastFrame = false;
    int mHeldMove = -1;
    float mHeldFor = 0;
    float mSinceRepeat = 0;
};

} // namespace engine
