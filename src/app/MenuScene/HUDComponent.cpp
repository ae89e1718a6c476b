/*
 * Handles the main menu's toggles and buttons. Awake finds the scene's ManagersComponent and
 * copies its canvas and scene references; the handlers then test these on each event and do
 * nothing when the one they need is missing. Toggles write to the shared settings and save at
 * once, while buttons load a scene, open a dialog or open the website. Play and the website link
 * need no managers.
 */
#include "app/MenuScene/HUDComponent.h"

#include "app/GameConfiguration.h"
#include "app/MenuScene/CanvasBackgroundComponent.h"
#include "app/MenuScene/CanvasManagerComponent.h"
#include "app/MenuScene/ManagersComponent.h"
#include "app/MenuScene/MapMakerDialogComponent.h"
#include "app/MenuScene/SceneManagerComponent.h"
#include "app/MenuScene/SettingsDialogComponent.h"
#include "session/ProjectComponent.h"
#include "persistence/SettingsState.h"
#include "engine/run/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"

namespace Scenes::MenuScene {

void HUDComponent::Awake() {
    mManagers = engine::GameObject::FindObjectOfType<ManagersComponent>();
    if (auto* managers = mManagers.get()) {
        // Copied once, so the managers' references must be set before this runs; later changes to
        // them are not seen here.
        mCanvasManager = managers->CanvasManager;
        mSceneManager = managers->SceneManager;
    }
}

void HUDComponent::Sound_ValueChanged(bool) {
    SceneManagerComponent* scene = mSceneManager.get();
    if (!scene) return;
    murkhold::SettingsState& settings = scene->Settings();
    engine::Toggle* toggle = SoundToggle.get();
    // The stored value is reversed: 0 when the toggle is on, 1 when it is off or missing. The
    // event's own argument is ignored.
    settings.mSoundOnOff = toggle && toggle->isOn() ? 0 : 1;
    settings.Save();
}

void HUDComponent::Music_ValueChanged(bool) {
    SceneManagerComponent* scene = mSceneManager.get();
    if (!scene) return;
    murkhold::SettingsState& settings = scene->Settings();
    engine::Toggle* toggle = MusicToggle.get();
    settings.mMusicOnOff = toggle && toggle->isOn() ? 0 : 1;
    settings.Save();
    // Must follow the assignment above, so that the project applies the new value and not the old
    // one.
    scene->Project().ApplyMusicSetting();
}

void HUDComponent::BtnPlay_Click() {
    const std::string folder = engine::FileSystem::PersistentDataPath().string();
    // One saved game of any level set is enough for PlayScene; only when all three are absent does
    // the player go to DeviceScene.
    for (const char* file : {"/Arcade.dat", "/Custom.dat", "/ZXSpectrum.dat"}) {
        if (engine::FileSystem::Exists(folder + file)) {
            engine::SceneManager::LoadScene("PlayScene");
            return;
        }
    }
    engine::SceneManager::LoadScene("DeviceScene");
}

void HUDComponent::BtnSettings_Click() {
    CanvasManagerComponent* canvas = mCanvasManager.get();
    SceneManagerComponent* scene = mSceneManager.get();
    if (!canvas || !scene) return;
    // The dialog takes over the current settings before it becomes visible, so it does not appear
    // with old values.
    if (auto* dialog = canvas->SettingsDialog.get()) dialog->Prepare(scene->Settings());
    if (auto* background = canvas->CanvasBackground.get()) background->Show();
    if (auto* dialog = canvas->SettingsDialog.get()) dialog->Show();
}

void HUDComponent::BtnMapMaker_Click() {
    CanvasManagerComponent* canvas = mCanvasManager.get();
    if (!canvas) return;
    if (auto* background = canvas->CanvasBackground.get()) background->Show();
    if (auto* dialog = canvas->MapMakerDialog.get()) dialog->Show();
}

void HUDComponent::BtnWebsite_Click() {
    const std::string url = murkhold::GameConfiguration::Get().WebsiteUrl();
    if (!url.empty()) engine::Application::OpenURL(url);
}

} // namespace Scenes::MenuScene
