#pragma once
// A hold button of the game scene (the fire button): PressedChanged (true) when a pointer goes down
// on it and (false) when it goes up. There is no repeat: holding it raises one event.
#include "engine/core/Event.h"
#include "input/ButtonBaseComponent.h"
#include "input/ButtonPressedChangedEventArgs.h"

namespace Scenes::GameScene {

class GameButtonComponent : public ButtonBaseComponent {
public:
    using PressedChangedEvent = engine::Event<GameButtonComponent*, const ButtonPressedChangedEventArgs&>;

    const char* TypeName() const override { return "GameButtonComponent"; }

    PressedChangedEvent PressedChanged;

    murkhold::ButtonTypes ButtonType() const { return mButtonType; }
    void ButtonType(murkhold::ButtonTypes value) { mButtonType = value; }
    bool Pressed() const { return mPressed; }

    virtual void OnPressed(const ButtonPressedChangedEventArgs& e);
    bool OnPointerDown(engine::PointerEventData& eventData) override;
    bool OnPointerUp(engine::PointerEventData& eventData) override;

protected:
    bool mPressed = false;
};

} // namespace Scenes::GameScene
