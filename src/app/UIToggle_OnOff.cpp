/*
 * Follows the toggle on the same object in two ways: its change event switches the target's
 * sprite, and pointer presses fade the press images. The subscription lasts from OnEnable to
 * OnDisable. Changes made in between go unheard, so OnEnable also sets the look from the toggle's
 * present state.
 */
#include "app/UIToggle_OnOff.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace murkhold {

engine::Toggle* UIToggle_OnOff::toggle() const { return GetComponent<engine::Toggle>(); }

void UIToggle_OnOff::OnEnable() {
    engine::Toggle* t = toggle();
    if (t) {
        engine::Ref<UIToggle_OnOff> self(this);
        mSubscription = t->onValueChanged.Subscribe([self](bool state) {
            if (auto* me = self.get()) me->OnValueChanged(state);
        });
        mSubscribedTo = t;
    }
    DoTransition(false, true);
    OnValueChanged(t && t->isOn());
}

void UIToggle_OnOff::OnDisable() {
    // Uses the toggle remembered in OnEnable, since the object may by now have another one or
    // none.
    if (auto* t = mSubscribedTo.get()) t->onValueChanged.Unsubscribe(mSubscription);
    mSubscribedTo.reset();
    mSubscription = 0;
}

void UIToggle_OnOff::OnValueChanged(bool state) {
    engine::Image* target = m_Target.get();
    if (!target || !isActiveAndEnabled()) return;
    target->overrideSprite(state ? m_ActiveSprite : engine::UISprite());
}

bool UIToggle_OnOff::OnPointerDown(engine::PointerEventData& e) {
    if (e.button == engine::PointerEventData::InputButton::Left) DoTransition(true, false);
    return false;
}

bool UIToggle_OnOff::OnPointerUp(engine::PointerEventData& e) {
    if (e.button == engine::PointerEventData::InputButton::Left) DoTransition(false, false);
    return false;
}

void UIToggle_OnOff::DoTransition(bool pressed, bool instant) {
    if (!isActiveAndEnabled()) return;
    engine::Toggle* t = toggle();
    const bool on = t && t->isOn();
    engine::Image* current = on ? m_ActivePress.get() : m_InactivePress.get();
    engine::Image* other = on ? m_InactivePress.get() : m_ActivePress.get();
    if (current) {
        // A press still fades in over 0.1 s when m_InstaOut is set; only its release is immediate.
        const bool at0 = instant || (!pressed && m_InstaOut);
        current->CrossFadeAlpha(pressed ? 1.0f : 0.0f, at0 ? 0.0f : FadeDuration, true);
    }
    // The toggle may flip between press and release. The image lit while it was off is then the
    // other one, and would stay lit without this.
    if (other) other->CrossFadeAlpha(0.0f, instant || m_InstaOut ? 0.0f : FadeDuration, true);
}

} // namespace murkhold
