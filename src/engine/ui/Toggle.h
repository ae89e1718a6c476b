#pragma once
// An on/off switch: a click flips isOn, which shows or hides the check-mark graphic and raises
// onValueChanged with the new value.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
public:
    enum class ToggleTransition { None, Fade };

    const char* TypeName() const override { return "Toggle"; }

    bool isOn() const { return mIsOn; }
    // Raises onValueChanged when the value changes.
    void isOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return mGraphic.get(); }
    void graphic(Graphic* g);
    ToggleTransition toggleTransition() const { return mToggleTransition; }
    void toggleTransition(ToggleTransition t) { mToggleTransition = t; }

    Event<bool> onValueChanged;

    bool OnPointerClick(PointerEventData& e) override;
    void Start() override;

private:
    void PlayEffect(bool instant);

    bool mIsOn = false;
    Ref<Graphic> mGraphic;
    ToggleTransition mToggleTransition = ToggleTransition::Fade;
};

} // namespace engine
