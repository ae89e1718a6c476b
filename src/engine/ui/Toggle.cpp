/*
 * Both setters store the value, then PlayEffect fades the check mark to alpha 1 or 0; only
 * isOn(bool) skips an equal value and raises onValueChanged.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::isOn(bool on) {
    if (mIsOn == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(mIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    mIsOn = on;
    PlayEffect(mToggleTransition == ToggleTransition::None);
}

void Toggle::graphic(Graphic* g) {
    mGraphic = g;
    PlayEffect(true);
}

// Returns true even when the click changes nothing.
bool Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left && IsInteractable()) isOn(!mIsOn);
    return true;
}

void Toggle::Start() {
    Selectable::Start();
    PlayEffect(true);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = mGraphic.get()) g->CrossFadeAlpha(mIsOn ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

} // namespace engine
