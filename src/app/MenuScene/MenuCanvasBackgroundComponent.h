#pragma once
// The dimming layer behind the menu's dialogs.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Scenes::MenuScene {

class CanvasBackgroundComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "MenuScene.CanvasBackgroundComponent"; }

    void Awake() override;
    // Shown: opaque and taking every press; hidden: see-through and letting presses pass. Nothing
    // happens without a canvas group.
    void Show();
    void Hide();

private:
    engine::Ref<engine::CanvasGroup> mGroup;
};

} // namespace Scenes::MenuScene
