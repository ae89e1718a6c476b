#pragma once
// What the game scene needs from the application root on the scene object "Project", which
// survives every scene change: the settings record, the progress record of the level set being
// played, the list that carries the outcome code to the game-over scene, and the music source.
// The game scene controller finds the root by that object's name when it is created.
//
// The application root of the menus implements it; so does the stand-in root that the command line
// makes when the game scene is started on its own (StandaloneRootComponent).
#include <any>
#include <memory>
#include <vector>

namespace engine {
class AudioSource;
}

namespace murkhold {

class DeviceState;
class SettingsState;

class ApplicationRoot {
public:
    // The name of the root's scene object.
    static constexpr const char* ObjectName = "Project";

    virtual ~ApplicationRoot() = default;

    virtual SettingsState& Settings() = 0;
    // The progress record of the chosen level set; null while none is chosen.
    virtual std::shared_ptr<DeviceState> Device() const = 0;
    // Values one scene hands to the next: the game scene leaves one outcome code here for the
    // game-over scene (1: every level completed, 2: the hero died).
    virtual std::vector<std::any>& items() = 0;
    // The music player; null when the root has none.
    virtual engine::AudioSource* Music() = 0;

    // The root on the active object named "Project"; null when there is none.
    static ApplicationRoot* Find();
};

} // namespace murkhold
