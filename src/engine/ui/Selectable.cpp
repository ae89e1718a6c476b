/*
 * Reduces pointer, focus and usability flags to one state and shows it on the target and content
 * graphics. Events and setters change a flag and call RefreshState, which passes on to
 * DoStateTransition only when the state differs from the last one shown or an instant show is
 * asked for. Update makes the same comparison to catch changes that arrive without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Adds the component when the object has none, so this const getter can change the object.
RectTransform& Selectable::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    return rt ? *rt : *gameObject().AddComponent<RectTransform>();
}

void Selectable::interactable(bool on) {
    if (mInteractable == on) return;
    mInteractable = on;
    // Without this, a control made usable again while the button is still held would come back
    // pressed.
    if (!on) mPointerDown = false;
    RefreshState(false);
}

void Selectable::focused(bool on) {
    if (mFocused == on) return;
    mFocused = on;
    RefreshState(false);
}

bool Selectable::IsInteractable() const {
    return mInteractable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

// The order of the tests is the priority: an unusable control under the pointer is Disabled, and a
// pressed one that also has the focus is Pressed.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (IsPressed()) return SelectionState::Pressed;
    if (mPointerInside || mFocused) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return true;
    if (IsInteractable()) {
        mPointerDown = true;
        // OnPointerUp compares against this, so another pointer's release does not end the press.
        mPressPointer = e.pointerId;
        // IsPressed needs both flags, so a press counts even if no enter event came before it.
        mPointerInside = true;
    }
    RefreshState(false);
    return true;
}

bool Selectable::OnPointerUp(PointerEventData& e) {
    if (mPointerDown && e.pointerId == mPressPointer) mPointerDown = false;
    RefreshState(false);
    return true;
}

bool Selectable::OnPointerEnter(PointerEventData&) {
    mPointerInside = true;
    RefreshState(false);
    return true;
}

bool Selectable::OnPointerExit(PointerEventData&) {
    // mPointerDown stays set, so sliding off shows the control unpressed and sliding back on
    // presses it again.
    mPointerInside = false;
    RefreshState(false);
    return true;
}

void Selectable::Start() { RefreshState(true); }

void Selectable::Update() {
    // Canvas groups above may have changed interactability.
    if (!mHasShownState || currentSelectionState() != mShownState) RefreshState(false);
}

// Ends in Normal without a fade, which also lifts a sunk content graphic. Clearing mHasShownState
// makes the next Update show the real state again.
void Selectable::OnDisable() {
    mPointerDown = mPointerInside = false;
    mHasShownState = false;
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::RefreshState(bool instant) {
    SelectionState s = currentSelectionState();
    if (mHasShownState && s == mShownState && !instant) return;
    mHasShownState = true;
    mShownState = s;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (Graphic* content = mContentGraphic.get()) {
        content->CrossFadeAlpha(state == SelectionState::Disabled ? 0.45f : 1.0f,
                                instant ? 0 : mColors.fadeDuration, true);
        bool sink = state == SelectionState::Pressed && mPressedOffset != 0;
        // The move is relative, so it must happen once per change: with an offset of 4, pressing
        // takes y from 0 to -4 and releasing adds the 4 back.
        if (sink != mContentSunk) {
            mContentSunk = sink;
            RectTransform& rt = content->rectTransform();
            rt.anchoredPosition(rt.anchoredPosition() + Vector2(0, sink ? -mPressedOffset : mPressedOffset));
        }
    }
    Graphic* target = mTargetGraphic.get();
    if (!target) return;
    if (mTransition == Transition::ColorTint) {
        Color c = mColors.normalColor;
        if (state == SelectionState::Highlighted) c = mColors.highlightedColor;
        if (state == SelectionState::Pressed) c = mColors.pressedColor;
        if (state == SelectionState::Disabled) c = mColors.disabledColor;
        // The multiplier scales alpha too: 0.5 turns the default disabled alpha of 0.5 into 0.25.
        c = Color(c.r * mColors.colorMultiplier, c.g * mColors.colorMultiplier, c.b * mColors.colorMultiplier,
                  c.a * mColors.colorMultiplier);
        target->CrossFadeColor(c, instant ? 0 : mColors.fadeDuration, true, true);
    } else if (mTransition == Transition::SpriteSwap) {
        if (auto* image = dynamic_cast<Image*>(target)) {
            UISprite s;
            if (state == SelectionState::Highlighted) s = mSpriteState.highlightedSprite;
            if (state == SelectionState::Pressed) s = mSpriteState.pressedSprite;
            if (state == SelectionState::Disabled) s = mSpriteState.disabledSprite;
            image->overrideSprite(s);
        }
    }
}

} // namespace engine
