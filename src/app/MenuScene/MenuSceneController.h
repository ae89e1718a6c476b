#pragma once
// The main menu's controller. Each time it is enabled it reads the settings file (or, on a first
// run, writes one with sound and music on), sets the sound and music toggles from it and starts or
// stops the music.
#include "engine/core/Ref.h"
#include "session/SceneComponent.h"

namespace murkhold {
class SettingsState;
}

namespace Scenes::MenuScene {

class MenuSceneManagers;

class MenuSceneController : public SceneComponent {
public:
    const char* TypeName() const override { return "MenuSceneController"; }

    void OnEnable() override;

    void LevelSelector_Click();

    // The application root's settings record.
    murkhold::SettingsState& Settings() const;
    // The scene's wiring object, handed in by the layout before the controller is switched on.
    MenuSceneManagers* Managers() const { return mManagers.get(); }
    void Managers(MenuSceneManagers* managers);

private:
    void LoadSettings();

    engine::Ref<MenuSceneManagers> mManagers;
};

} // namespace Scenes::MenuScene
