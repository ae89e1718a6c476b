#pragma once
// Keeps a potion button's look in step with its counter: usable while a potion of its colour is
// carried, greyed out at none (pressing it then would do nothing anyway).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/HUDComponent.h"

namespace Scenes::GameScene {

class PotionButtonComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "PotionButtonComponent"; }

    engine::Ref<HUDComponent> HUD;
    bool Blue = true;

    void Update() override;
};

} // namespace Scenes::GameScene
