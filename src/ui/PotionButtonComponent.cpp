/*
 * Looks up the potion count for the button's colour each frame and switches the button only when
 * its state differs from that.
 */
#include "ui/PotionButtonComponent.h"

#include "engine/core/GameObject.h"

namespace Scenes::GameScene {

void PotionButtonComponent::Update() {
    HUDComponent* hud = HUD.get();
    engine::Button* button = GetComponent<engine::Button>();
    if (!hud || !button) return;
    const bool carried = (Blue ? hud->BluePotions() : hud->OrangePotions()) > 0;
    if (button->interactable() != carried) button->interactable(carried);
}

} // namespace Scenes::GameScene
