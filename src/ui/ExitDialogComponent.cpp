#include "ui/ExitDialogComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "ui/CanvasBackgroundComponent.h"
#include "ui/CanvasManagerComponent.h"

namespace Scenes::GameScene {

void ExitDialogComponent::Awake() {
    DialogComponent::Awake();
    mCanvasManager = engine::GameObject::FindObjectOfType<CanvasManagerComponent>();
}

CanvasManagerComponent* ExitDialogComponent::CanvasManager() const {
    if (!mCanvasManager) mCanvasManager = engine::GameObject::FindObjectOfType<CanvasManagerComponent>();
    return mCanvasManager.get();
}

void ExitDialogComponent::BtnAccept_Click() {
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
