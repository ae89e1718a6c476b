/*
 * Fades the on-screen controls in or out and shifts the raised buttons with them. Update compares
 * the wanted state with mShown, so after Start the work is done only on a change.
 */
#include "input/TouchControlsComponent.h"

#include "engine/input/InputDevices.h"

namespace Scenes::GameScene {

void TouchControlsComponent::Start() {
    // Matches the scene's layout, so hiding at once lowers the buttons by RaisedBy and showing
    // moves nothing.
    mShown = true;
    Apply(engine::InputDevices::TouchControlsWanted());
}

void TouchControlsComponent::Update() {
    const bool wanted = engine::InputDevices::TouchControlsWanted();
    if (wanted != mShown) Apply(wanted);
}

void TouchControlsComponent::Apply(bool shown) {
    for (auto& group : Groups)
        if (engine::CanvasGroup* g = group.get()) {
            // Hidden from sight, not from fingers.
            g->alpha(shown ? 1.0f : 0.0f);
            g->blocksRaycasts(true);
        }
    // The shift is relative, so repeating it without a change would add up.
    if (shown != mShown)
        for (auto& rect : Raised)
            if (engine::RectTransform* rt = rect.get()) {
                engine::Vector2 p = rt->anchoredPosition();
                rt->anchoredPosition({p.x, p.y + (shown ? RaisedBy : -RaisedBy)});
            }
    mShown = shown;
}

} // namespace Scenes::GameScene
