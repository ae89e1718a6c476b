#pragma once
// The flash panel shown for a moment when a potion goes off. It counts down in game time, so it
// stands still while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Scenes::GameScene {

class FlashComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "FlashComponent"; }

    engine::Ref<engine::CanvasGroup> Group;

    void Show(float duration);
    void Hide();
    float FlashTimer() const { return mFlashTimer; }

    void Update() override;

private:
    float mFlashTimer = -1; // seconds left; -1 while idle
};

} // namespace Scenes::GameScene
