#include "app/MenuScene/MenuSceneController.h"

#include <exception>
#include <string>

#include "app/MenuScene/MenuHUDComponent.h"
#include "app/MenuScene/MenuSceneCanvas.h"
#include "app/MenuScene/MenuSceneManagers.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "persistence/SettingsState.h"
#include "session/ProjectComponent.h"

namespace Scenes::MenuScene {
namespace {

// A settings image can be read but hold values no part of the game can use (a damaged file).
bool Usable(const murkhold::SettingsState& s) {
    auto control = murkhold::ToInt(s.ControlType()), device = murkhold::ToInt(s.DeviceType());
    return s.SoundOnOff() <= 1 && s.MusicOnOff() <= 1 &&
           s.Transparency() >= murkhold::SettingsState::kMinTransparency &&
           s.Transparency() <= murkhold::SettingsState::kMaxTransparency && (control == 1 || control == 2) &&
           (device == 1 || device == 2);
}

} // namespace

void MenuSceneController::Managers(MenuSceneManagers* managers) { mManagers = managers; }

void MenuSceneController::OnEnable() { LoadSettings(); }

murkhold::SettingsState& MenuSceneController::Settings() const { return Project().Settings(); }

void MenuSceneController::LoadSettings() {
    ProjectComponent& project = Project();
    murkhold::SettingsState& settings = project.Settings();
    MenuHUDComponent* hud = nullptr;
    if (auto* managers = mManagers.get())
        if (auto* canvas = managers->Canvas.get()) hud = canvas->HUD.get();
    engine::Toggle* music = hud ? hud->MusicToggle.get() : nullptr;
    engine::Toggle* sound = hud ? hud->SoundToggle.get() : nullptr;

    bool exists = false;
    try {
        exists = settings.Exists();
        if (exists) {
            // A damaged file must not keep the menu from starting: what the record held stays (the
            // defaults on a fresh start) and the next change saves a good file over it.
            murkhold::SettingsState read(settings);
            if (!read.Load()) {
                engine::Debug::LogWarning(settings.GetFullName() +
                                          " cannot be read; the current settings are kept");
            } else if (!Usable(read)) {
                engine::Debug::LogWarning(settings.GetFullName() +
                                          " holds settings out of range; the current settings are kept");
            } else {
                settings = read;
            }
        }
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("the settings cannot be read: ") + e.what() +
                                  "; the current settings are kept");
    }
    if (exists) {
        if (music) music->isOn(settings.MusicOnOff() != 1);
        if (sound) sound->isOn(settings.SoundOnOff() != 1);
    } else {
        settings.mMusicOnOff = 1;
        settings.mSoundOnOff = 1;
        if (music) music->isOn(false);
        if (sound) sound->isOn(false);
        settings.Save();
    }
    // Back from a game the level set's tune gives way to the menu tune again.
    project.PlayMusic(ProjectComponent::MusicClip);
}

void MenuSceneController::LevelSelector_Click() { engine::SceneManager::LoadScene("TestLevelSelectorScene"); }

} // namespace Scenes::MenuScene
