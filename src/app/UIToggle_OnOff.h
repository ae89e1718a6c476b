#pragma once
// The look of the menus' on/off switches, attached beside a toggle on the same object: while the
// toggle is on, the target image shows the active sprite instead of its own; a press with the
// primary button lights the press image of the current state (m_ActivePress while on,
// m_InactivePress while off), and the release puts it out again - at once when m_InstaOut is set,
// otherwise over 0.1 s. Fades run on real time, so they work while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UISprite.h"

namespace engine {
class Image;
class Toggle;
} // namespace engine

namespace murkhold {

class UIToggle_OnOff : public engine::Behaviour, public engine::PointerHandler {
public:
    static constexpr float FadeDuration = 0.1f;

    const char* TypeName() const override { return "UIToggle_OnOff"; }

    engine::Ref<engine::Image> m_Target;
    engine::UISprite m_ActiveSprite;
    engine::Ref<engine::Image> m_InactivePress;
    engine::Ref<engine::Image> m_ActivePress;
    bool m_InstaOut = true;

    // The toggle on the same object.
    engine::Toggle* toggle() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnValueChanged(bool state);
    bool OnPointerDown(engine::PointerEventData& e) override;
    bool OnPointerUp(engine::PointerEventData& e) override;
    void DoTransition(bool pressed, bool instant);

private:
    engine::Ref<engine::Toggle> mSubscribedTo;
    engine::Event<bool>::Id mSubscription = 0;
};

} // namespace murkhold
