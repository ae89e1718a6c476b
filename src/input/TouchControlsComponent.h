#pragma once
// Shows the on-screen joystick and fire button only to fingers: when the machine has a touch screen
// or a touch arrives (InputDevices::TouchControlsWanted), and hides them while the keys or a game
// pad are in use, so they do not cover the field on a desktop. Hidden, they still take a touch
// (which shows them again). The buttons that stay up either way (the potions, which show what is
// carried) sit over the fire button while it shows and drop into its corner while it does not.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Scenes::GameScene {

class TouchControlsComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "TouchControlsComponent"; }

    // Scene data: the groups shown and hidden, and the buttons raised over them.
    std::vector<engine::Ref<engine::CanvasGroup>> Groups;
    std::vector<engine::Ref<engine::RectTransform>> Raised;
    float RaisedBy = 0; // canvas units the raised buttons go up while the controls show

    bool Shown() const { return mShown; }
    void Start() override;
    void Update() override;

private:
    void Apply(bool shown);

    bool mShown = true; // as the scene is laid out
};

} // namespace Scenes::GameScene
