/*
 * Shows and hides the map maker dialog through the canvas group on its own object, and answers its
 * two buttons. Opening is shared work: the menu's button handler shows the dimming background and
 * then calls Show here, while Accept hides both again.
 */
#include "app/MenuScene/MapMakerDialogComponent.h"

#include "app/WebLinks.h"

#include "app/GameConfiguration.h"
#include "app/MenuScene/MenuCanvasBackgroundComponent.h"
#include "app/MenuScene/MenuSceneCanvas.h"
#include "app/MenuScene/MenuSceneManagers.h"
#include "engine/core/GameObject.h"
#include "engine/run/Application.h"
#include "engine/ui/CanvasGroup.h"

namespace Scenes::MenuScene {

void MapMakerDialogComponent::Awake() { mGroup = GetComponent<engine::CanvasGroup>(); }

void MapMakerDialogComponent::Managers(MenuSceneManagers* managers) { mManagers = managers; }

void MapMakerDialogComponent::BtnAccept_Click() {
    if (auto* managers = mManagers.get())
        if (auto* canvas = managers->Canvas.get())
            if (auto* background = canvas->CanvasBackground.get()) background->Hide();
    // Runs even when the managers or the background are missing, so the dialog can still be
    // closed.
    Hide();
}

void MapMakerDialogComponent::BtnDownload_Click() {
    const std::string url = murkhold::GameConfiguration::Get().GamePageUrl();
    engine::Ref<NoticeComponent> none;
    MenuSceneManagers* managers = mManagers.get();
    // Without managers an empty notice reference is passed. The dialog stays open after the link.
    WebLinks::Open(url, managers ? managers->Notice : none);
}

void MapMakerDialogComponent::Show() {
    if (auto* g = mGroup.get()) g->Show();
}

void MapMakerDialogComponent::Hide() {
    if (auto* g = mGroup.get()) g->Hide();
}

bool MapMakerDialogComponent::IsShown() const {
    auto* g = mGroup.get();
    // Without a canvas group the dialog counts as hidden.
    return g && g->IsShown();
}

} // namespace Scenes::MenuScene
