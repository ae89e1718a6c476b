#pragma once
// The menu's dialog about the separate map-making tool, with a link to the game's page where it can
// be downloaded.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Scenes::MenuScene {

class MenuSceneManagers;

class MapMakerDialogComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "MapMakerDialogComponent"; }

    void Awake() override;

    void BtnAccept_Click();
    void BtnDownload_Click();

    void Show();
    void Hide();
    bool IsShown() const;

private:
    engine::Ref<MenuSceneManagers> mManagers;
    engine::Ref<engine::CanvasGroup> mGroup;
};

} // namespace Scenes::MenuScene
