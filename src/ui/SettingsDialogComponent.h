#pragma once
// The in-game settings dialog: the control-transparency slider with a sample of the controls that
// previews it, and the sound and music toggles (on means on).
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/DialogComponent.h"

namespace Scenes::GameScene {

class SettingsDialogComponent : public DialogComponent {
public:
    const char* TypeName() const override { return "SettingsDialogComponent"; }

    engine::Ref<engine::Slider> JoyPadSlider;
    engine::Ref<engine::CanvasGroup> JoyPadCanvasGroup;
    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Toggle> SoundToggle;

    // The preview follows the slider while it moves; the real controls change only on Accept.
    void JoyPadSlider_Changed(float value);

    // Listens to the slider (called before the first frame; safe to call again).
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Slider> mListening;
    engine::Event<float>::Id mSubscription = 0;
};

} // namespace Scenes::GameScene
