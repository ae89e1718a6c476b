/*
 * Ties the transparency slider to the preview's alpha through one subscription, which Start makes
 * and OnDestroy takes back.
 */
#include "ui/SettingsDialogComponent.h"

namespace Scenes::GameScene {

void SettingsDialogComponent::JoyPadSlider_Changed(float value) {
    if (engine::CanvasGroup* preview = JoyPadCanvasGroup.get()) preview->alpha(value);
}

void SettingsDialogComponent::Start() {
    engine::Slider* slider = JoyPadSlider.get();
    if (!slider || mListening.get() == slider) return;
    // Drops the subscription to an earlier slider first, so that a replaced slider no longer moves
    // the preview.
    OnDestroy();
    mSubscription = slider->onValueChanged.Subscribe([this](float value) { JoyPadSlider_Changed(value); });
    mListening = slider;
}

void SettingsDialogComponent::OnDestroy() {
    if (engine::Slider* slider = mListening.get()) slider->onValueChanged.Unsubscribe(mSubscription);
    mListening.reset();
    mSubscription = 0;
}

} // namespace Scenes::GameScene
