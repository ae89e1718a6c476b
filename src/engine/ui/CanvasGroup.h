#pragma once
// Opacity and pointer blocking for an element and everything below it. Groups nest: opacities
// multiply, and a group that does not block raycasts (or is not interactable) makes its whole
// subtree so, unless a group below sets ignoreParentGroups.
//
// Dialogs use two states: shown = alpha 1 and blocking; hidden = alpha 0 and letting pointers
// through. Alpha alone does not stop pointers: a see-through group that still blocks raycasts
// takes the presses of its targets.
#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    const char* TypeName() const override { return "CanvasGroup"; }

    float alpha() const { return mAlpha; }
    void alpha(float a);
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void blocksRaycasts(bool b) { mBlocksRaycasts = b; }
    bool interactable() const { return mInteractable; }
    void interactable(bool b) { mInteractable = b; }
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void ignoreParentGroups(bool b) { mIgnoreParentGroups = b; }

    // The two dialog states.
    void Show() {
        alpha(1);
        mBlocksRaycasts = true;
    }
    void Hide() {
        alpha(0);
        mBlocksRaycasts = false;
    }
    bool IsShown() const { return mAlpha == 1.0f; }

    // The combined opacity / blocking / interactability of the groups on `obj` and above it.
    static float EffectiveAlpha(const GameObject& obj);
    static bool EffectiveBlocksRaycasts(const GameObject& obj);
    static bool EffectiveInteractable(const GameObject& obj);

private:
    float mAlpha = 1;
    bool mBlocksRaycasts = true;
    bool mInteractable = true;
    bool mIgnoreParentGroups = false;
};

} // namespace engine
