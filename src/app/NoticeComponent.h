#pragma once
// A short message to the player at the foot of the screen ("PnlToast" with its label "LblToast"; the scenes'
// own "LblNotice" is a different, lasting line), over everything, that fades after a few seconds of real time
// (it shows during pauses too). A new message replaces the one on the screen. It goes with its scene. The
// scene keeps the notice it shows (in its wiring object), so a second message finds the first without
// searching.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
} // namespace engine

namespace Scenes {

class NoticeComponent : public engine::Behaviour {
public:
    static constexpr float ShowFor = 4.0f; // seconds at full strength
    static constexpr float FadeFor = 0.6f;
    static constexpr int SortingOrder = 30500; // over the dialogs, under an open list

    const char* TypeName() const override { return "NoticeComponent"; }

    // Shows the message in `shown` when that notice is still on the screen, else in a new one,
    // which `shown` then holds.
    static NoticeComponent* Show(engine::Ref<NoticeComponent>& shown, const std::string& text);

    const std::string& text() const;
    void Update() override;

private:
    engine::Ref<engine::CanvasGroup> mGroup;
    engine::Ref<engine::Text> mLabel;
    float mShown = 0;
};

} // namespace Scenes
