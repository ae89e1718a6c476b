#include "app/MenuScene/MapMakerDialogComponent.h"

#include "app/WebLinks.h"

#include "app/GameConfiguration.h"
#include "app/MenuScene/MenuCanvasBackgroundComponent.h"
#include "app/MenuScene/MenuSceneCanvas.h"
#include "app/MenuScene/MenuSceneManagers.h"
#include "engine/run/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Scenes::MenuScene {

void MapMakerDialogComponent::Awake() {
    mManagers = engine::GameObject::FindObjectOfType<MenuSceneManagers>();
    mGroup = GetComponent<engine::CanvasGroup>();
}

void MapMakerDialogComponent::BtnAccept_Click() {
    if (auto* managers = mManagers.get())
        if (auto* canvas = managers->Canvas.get())
            if (auto* background = canvas->CanvasBackground.get()) background->Hide();
    Hide();
}

void MapMakerDialogComponent::BtnDownload_Click() {
    const std::string url = murkhold::GameConfiguration::Get().GamePageUrl();
    WebLinks::Open(url);
}

void MapMakerDialogComponent::Show() {
    if (auto* g = mGroup.get()) g->Show();
}

void MapMakerDialogComponent::Hide() {
    if (auto* g = mGroup.get()) g->Hide();
}

bool MapMakerDialogComponent::IsShown() const {
    auto* g = mGroup.get();
    return g && g->IsShown();
}

} // namespace Scenes::MenuScene
