#pragma once
// The panel of on-screen controls: its canvas group (whose opacity is the control transparency of
// the settings), the fire button and the joystick. All three are set with the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "input/FixedJoystick.h"
#include "input/GameButtonComponent.h"

namespace Scenes::GameScene {

class ControlsComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "ControlsComponent"; }

    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<GameButtonComponent> BtnFire;
    engine::Ref<Scenes::GameScene::FixedJoystick> FixedJoystick;
};

} // namespace Scenes::GameScene
