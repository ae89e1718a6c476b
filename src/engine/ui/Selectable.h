#pragma once
// The base of every control the player operates (button, toggle, slider, drop-down, input field):
// whether it can be used, and its look in each state - normal, highlighted (pointer over it),
// pressed, disabled - shown on its target graphic by a colour tint or by swapping sprites.
// A control is usable when `interactable` is set, it is active and enabled, and every canvas group
// above it is interactable. An unusable control still takes the pointers that hit it (they do not
// fall through to what lies below), it just does nothing with them.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UISprite.h"

namespace engine {

class RectTransform;

class Selectable : public Behaviour, public PointerHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    struct ColorBlock {
        Color normalColor = Color::white();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };
    struct SpriteState {
        UISprite highlightedSprite, pressedSprite, disabledSprite;
    };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    const char* TypeName() const override { return "Selectable"; }

    bool interactable() const { return mInteractable; }
    void interactable(bool on);
    bool IsInteractable() const;

    Transition transition() const { return mTransition; }
    void transition(Transition t) { mTransition = t; }
    ColorBlock& colors() { return mColors; }
    void colors(const ColorBlock& c) { mColors = c; }
    SpriteState& spriteState() { return mSpriteState; }
    void spriteState(const SpriteState& s) { mSpriteState = s; }
    Graphic* targetGraphic() const { return mTargetGraphic.get(); }
    void targetGraphic(Graphic* g) { mTargetGraphic = g; }
    // Shown at half opacity while the control is unusable (a button's label).
    Graphic* contentGraphic() const { return mContentGraphic.get(); }
    void contentGraphic(Graphic* g) { mContentGraphic = g; }
    // How far (canvas units) the content graphic sinks while pressed, as the face of a pushed block.
    float pressedContentOffset() const { return mPressedOffset; }
    void pressedContentOffset(float units) { mPressedOffset = units; }

    bool IsPressed() const { return mPointerDown && mPointerInside; }
    bool IsHighlighted() const { return mPointerInside || mFocused; }
    // Keyboard and game-pad focus (see FocusNavigator): a focused control looks highlighted.
    bool focused() const { return mFocused; }
    void focused(bool on);
    // Whether the keys and the game pad may move the focus onto this control (a drop-down's
    // click-catcher behind its open list may not).
    bool navigable() const { return mNavigable; }
    void navigable(bool on) { mNavigable = on; }
    // Where the focus goes first when it comes to a screen or a dialog (its main button).
    bool preferredFocus() const { return mPreferredFocus; }
    void preferredFocus(bool on) { mPreferredFocus = on; }
    SelectionState currentSelectionState() const;
    RectTransform& rectTransform() const;

    bool OnPointerDown(PointerEventData& e) override;
    bool OnPointerUp(PointerEventData& e) override;
    bool OnPointerEnter(PointerEventData& e) override;
    bool OnPointerExit(PointerEventData& e) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    // Shows a state (instant: no fade).
    virtual void DoStateTransition(SelectionState state, bool instant);
    void RefreshState(bool instant);

private:
    bool mInteractable = true;
    bool mPointerDown = false, mPointerInside = false;
    bool mFocused = false, mNavigable = true, mPreferredFocus = false;
    int mPressPointer = 0;
    Transition mTransition = Transition::ColorTint;
    ColorBlock mColors;
    SpriteState mSpriteState;
    Ref<Graphic> mTargetGraphic, mContentGraphic;
    float mPressedOffset = 0;
    bool mContentSunk = false;
    bool mHasShownState = false;
    SelectionState mShownState = SelectionState::Normal;
};

} // namespace engine
