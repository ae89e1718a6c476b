#pragma once
// Asks whether to leave the game. Leaving goes back to the main menu without saving: the progress
// file keeps the state of the last completed level.
#include "engine/core/Ref.h"
#include "ui/DialogComponent.h"

namespace Scenes::GameScene {

class CanvasManagerComponent;

class ExitDialogComponent : public DialogComponent {
public:
    const char* TypeName() const override { return "ExitDialogComponent"; }

    // Puts the saved time scale back and loads "MainMenuScene".
    void BtnAccept_Click();
    // Hides the background and the dialog, puts the saved time scale back.
    void BtnClose_Click();

    // The canvas whose pause the dialog ends; the canvas builder hands it in.
    void CanvasManager(CanvasManagerComponent* canvas);

private:
    CanvasManagerComponent* CanvasManager() const { return mCanvasManager.get(); }
    engine::Ref<CanvasManagerComponent> mCanvasManager;
};

} // namespace Scenes::GameScene
