#pragma once
// A push button: onClick runs when a press is released over the button.
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    const char* TypeName() const override { return "Button"; }

    Event<> onClick;

    // Clicks the button as the player would (nothing when it is not usable).
    void Press();

    bool OnPointerClick(PointerEventData& e) override;
};

} // namespace engine
