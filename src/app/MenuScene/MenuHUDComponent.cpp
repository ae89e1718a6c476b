/*
 * Connects the menu's toggles and buttons to the settings, dialogs, scenes and web link. It does
 * not search for its partners: Managers hands them over and has to be called before the toggles
 * and dialog buttons can work. Every handler fetches its references anew and skips the work if a
 * needed one is gone. Setting changes are saved immediately.
 */
#include "app/MenuScene/MenuHUDComponent.h"

#include "app/GameConfiguration.h"
#include "app/MenuScene/MapMakerDialogComponent.h"
#include "app/MenuScene/MenuCanvasBackgroundComponent.h"
#include "app/MenuScene/MenuSceneCanvas.h"
#include "app/MenuScene/MenuSceneController.h"
#include "app/MenuScene/MenuSceneManagers.h"
#include "app/MenuScene/MenuSettingsDialogComponent.h"
#include "app/WebLinks.h"
#include "engine/core/FileSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/run/Application.h"
#include "engine/ui/Toggle.h"
#include "persistence/SettingsState.h"
#include "session/ProjectComponent.h"

namespace Scenes::MenuScene {

// Takes copies of Canvas and Controller, so both must be filled in before this call. Passing null
// clears all three references and so switches off the handlers that depend on them.
void MenuHUDComponent::Managers(MenuSceneManagers* managers) {
    mManagers = managers;
    mCanvas = managers ? managers->Canvas : nullptr;
    mController = managers ? managers->Controller : nullptr;
}

void MenuHUDComponent::Sound_ValueChanged(bool) {
    MenuSceneController* scene = mController.get();
    if (!scene) return;
    murkhold::SettingsState& settings = scene->Settings();
    engine::Toggle* toggle = SoundToggle.get();
    // On is stored as 0 and off as 1; a missing toggle also gives 1. The state is read from the
    // toggle, not from the event's argument.
    settings.mSoundOnOff = toggle && toggle->isOn() ? 0 : 1;
    settings.Save();
}

void MenuHUDComponent::Music_ValueChanged(bool) {
    MenuSceneController* scene = mController.get();
    if (!scene) return;
    murkhold::SettingsState& settings = scene->Settings();
    engine::Toggle* toggle = MusicToggle.get();
    settings.mMusicOnOff = toggle && toggle->isOn() ? 0 : 1;
    settings.Save();
    // The music change has to be applied as well as saved, and only after the new value is in the
    // settings.
    scene->Project().ApplyMusicSetting();
}

void MenuHUDComponent::BtnPlay_Click() {
    const std::string folder = engine::FileSystem::PersistentDataPath().string();
    // The files only decide which scene comes next; none is opened here, and the first one found
    // ends the search.
    for (const char* file : {"/Arcade.dat", "/Custom.dat", "/ZXSpectrum.dat"}) {
        if (engine::FileSystem::Exists(folder + file)) {
            engine::SceneManager::LoadScene("PlayScene");
            return;
        }
    }
    engine::SceneManager::LoadScene("DeviceScene");
}

void MenuHUDComponent::BtnSettings_Click() {
    MenuSceneCanvas* canvas = mCanvas.get();
    MenuSceneController* scene = mController.get();
    if (!canvas || !scene) return;
    // Prepare comes before Show so that the dialog opens with the current settings already in it.
    if (auto* dialog = canvas->SettingsDialog.get()) dialog->Prepare(scene->Settings());
    if (auto* background = canvas->CanvasBackground.get()) background->Show();
    if (auto* dialog = canvas->SettingsDialog.get()) dialog->Show();
}

void MenuHUDComponent::BtnMapMaker_Click() {
    MenuSceneCanvas* canvas = mCanvas.get();
    // Only the canvas is needed here, so this dialog opens even without a controller, unlike the
    // settings.
    if (!canvas) return;
    if (auto* background = canvas->CanvasBackground.get()) background->Show();
    if (auto* dialog = canvas->MapMakerDialog.get()) dialog->Show();
}

void MenuHUDComponent::BtnWebsite_Click() {
    engine::Ref<NoticeComponent> none;
    MenuSceneManagers* managers = mManagers.get();
    // The notice reference is optional: without managers an empty one goes along with the address.
    WebLinks::Open(murkhold::GameConfiguration::Get().WebsiteUrl(), managers ? managers->Notice : none);
}

} // namespace Scenes::MenuScene
