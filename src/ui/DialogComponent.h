#pragma once
// The common part of the game scene's dialogs and overlays: shown and hidden through the canvas
// group on the same object. Shown is opacity 1 and blocking pointers; hidden is opacity 0 and
// letting them through; a dialog counts as shown exactly when its opacity is 1. Without a canvas
// group Show and Hide do nothing and the dialog never counts as shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Scenes::GameScene {

class DialogComponent : public engine::Behaviour {
public:
    void Show();
    void Hide();
    bool IsShown() const;

    void Awake() override;

protected:
    DialogComponent() = default;
    engine::CanvasGroup* Group() const;

    mutable engine::Ref<engine::CanvasGroup> mGroup;
};

} // namespace Scenes::GameScene
