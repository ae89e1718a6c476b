/*
 * Shows a canvas group for a given time, counted in scaled time, so a pause holds it. A timer of
 * -1 means no flash is running.
 */
#include "ui/FlashComponent.h"

#include "engine/core/Time.h"

namespace Scenes::GameScene {

void FlashComponent::Show(float duration) {
    engine::CanvasGroup* group = Group.get();
    if (!group) return;
    mFlashTimer = duration;
    group->Show();
}

void FlashComponent::Hide() {
    engine::CanvasGroup* group = Group.get();
    if (!group) return;
    mFlashTimer = -1;
    group->Hide();
}

void FlashComponent::Update() {
    if (mFlashTimer == -1) return;
    mFlashTimer -= engine::Time::deltaTime();
    if (mFlashTimer <= 0) Hide();
}

} // namespace Scenes::GameScene
