/*
 * Shows one short message on a canvas of its own and fades it out. Show reuses the notice the
 * caller's Ref still holds or builds a new one, then resets text, strength and timer; Update
 * counts the time and destroys the object at the end.
 */
#include "app/NoticeComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISkin.h"

namespace Scenes {

using engine::UI;
using engine::UIRect;

NoticeComponent* NoticeComponent::Show(engine::Ref<NoticeComponent>& shown, const std::string& text) {
    NoticeComponent* notice = shown.get();
    // One that faded out this frame is on its way out: the message gets a new one.
    if (notice && notice->gameObject().destroyed()) notice = nullptr;
    if (!notice) {
        engine::Canvas* canvas = UI::CreateCanvas("ToastCanvas", SortingOrder);
        engine::Image* panel =
            UI::CreatePanel(canvas, "PnlToast", UIRect::At(engine::Anchor::Bottom, {0, 150}, {1300, 130}));
        panel->raycastTarget(false);
        engine::Text* label = UI::CreateLabel(panel, "LblToast", "", UIRect::Fill(40, 16, 40, 16), 36,
                                              engine::TextAnchor::MiddleCenter, engine::UISkin::TextLight);
        label->raycastTarget(false);
        // The component sits on the canvas object, so destroying that object in Update takes the
        // panel and label with it.
        notice = canvas->gameObject().AddComponent<NoticeComponent>();
        notice->mGroup = canvas->gameObject().AddComponent<engine::CanvasGroup>();
        notice->mGroup->blocksRaycasts(false);
        notice->mLabel = label;
        shown = notice;
    }
    if (engine::Text* label = notice->mLabel.get()) label->text(text);
    if (engine::CanvasGroup* group = notice->mGroup.get()) group->alpha(1);
    notice->mShown = 0;
    return notice;
}

const std::string& NoticeComponent::text() const {
    // Returned by reference, so it must outlive the call.
    static const std::string none;
    const engine::Text* label = mLabel.get();
    return label ? label->text() : none;
}

void NoticeComponent::Update() {
    mShown += engine::Time::unscaledDeltaTime();
    engine::CanvasGroup* group = mGroup.get();
    if (!group) return;
    if (mShown >= ShowFor + FadeFor) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    // With 4 seconds full and 0.6 fading, 4.3 gives 1 - 0.3 / 0.6 = 0.5. The check above has
    // already ended the notice at 4.6, so the result stays above 0.
    group->alpha(mShown <= ShowFor ? 1.0f : 1.0f - (mShown - ShowFor) / FadeFor);
}

} // namespace Scenes
