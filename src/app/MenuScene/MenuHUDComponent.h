#pragma once
// The main menu's buttons and its sound and music switches. A switch that is on means that sound
// (or music) is off.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

namespace Scenes::MenuScene {

class MenuSceneCanvas;
class MenuSceneManagers;
class MenuSceneController;

class MenuHUDComponent : public engine::Behaviour {
public:
    const char* TypeName() const override { return "MenuHUDComponent"; }

    engine::Ref<engine::Toggle> MusicToggle;
    engine::Ref<engine::Toggle> SoundToggle;

    void Awake() override;

    // Both save the settings at once; they do nothing while the menu has no scene controller.
    void Sound_ValueChanged(bool value);
    void Music_ValueChanged(bool value);
    // To the play scene when a saved game of any level set exists, else straight to the choice of
    // level set.
    void BtnPlay_Click();
    void BtnSettings_Click();
    void BtnMapMaker_Click();
    void BtnWebsite_Click();

private:
    engine::Ref<MenuSceneManagers> mManagers;
    engine::Ref<MenuSceneCanvas> mCanvas;
    engine::Ref<MenuSceneController> mController;
};

} // namespace Scenes::MenuScene
