/*
 * Ends the pause that the canvas began when it opened this dialog, on both ways out.
 */
#include "ui/ExitDialogComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "ui/CanvasBackgroundComponent.h"
#include "ui/CanvasManagerComponent.h"

namespace Scenes::GameScene {

void ExitDialogComponent::CanvasManager(CanvasManagerComponent* canvas) { mCanvasManager = canvas; }

void ExitDialogComponent::BtnAccept_Click() {
    // The time scale belongs to the whole engine, so without this the menu would start with time
    // stopped.
    if (CanvasManagerComponent* canvas = CanvasManager()) canvas->Resume();
    engine::SceneManager::LoadScene("MainMenuScene");
}

void ExitDialogComponent::BtnClose_Click() {
    CanvasManagerComponent* canvas = CanvasManager();
    if (canvas && canvas->CanvasBackground) canvas->CanvasBackground->Hide();
    Hide();
    if (canvas) canvas->Resume();
}

} // namespace Scenes::GameScene
