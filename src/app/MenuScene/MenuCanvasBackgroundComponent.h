#pragma once
// The dimming layer behind the menu's dialogs.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Scenes::MenuScene {

class MenuCanvasBackgroundComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "MenuCanvasBackgroundComponent"; }

    void Awake() override;
    // Shown: opaque and taking every press; hidden: see-through and letting presses pass. Nothing
    // happens without a canvas group.
    void Show();
    void Hide();

private:
    engine::Ref<engine::CanvasGroup> mGroup;
};

} // namespace Scenes::MenuScene
