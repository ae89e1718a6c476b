#pragma once
// A push button: onClick runs when a press is released over the button.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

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
