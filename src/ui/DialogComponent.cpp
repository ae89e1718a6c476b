/*
 * Passes showing, hiding and the shown test to one canvas group, which Group() looks for again on
 * each call until it is found.
 */
#include "ui/DialogComponent.h"

#include "engine/core/GameObject.h"

namespace Scenes::GameScene {

void DialogComponent::Awake() { mGroup = GetComponent<engine::CanvasGroup>(); }

engine::CanvasGroup* DialogComponent::Group() const {
    // The group may be added after this component.
    if (!mGroup) mGroup = GetComponent<engine::CanvasGroup>();
    return mGroup.get();
}

void DialogComponent::Show() {
    if (engine::CanvasGroup* group = Group()) group->Show();
}

void DialogComponent::Hide() {
    if (engine::CanvasGroup* group = Group()) group->Hide();
}

bool DialogComponent::IsShown() const {
    engine::CanvasGroup* group = Group();
    // An exact test: a group at 0.99 is not shown yet.
    return group && group->alpha() == 1.0f;
}

} // namespace Scenes::GameScene
