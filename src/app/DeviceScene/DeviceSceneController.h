#pragma once
// The device scene's controller: it shows how many levels each level set has, places the sets'
// models over their panels, and when a panel is chosen makes a fresh progress record of that set
// the application root's and routes on - to the choice of hero for a new game, straight into the
// game when a saved one is continued.
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "session/SceneComponent.h"

namespace engine {
class GameObject;
class Prefab;
} // namespace engine

namespace murkhold {
class DeviceState;
}

namespace Scenes::DeviceScene {

class DeviceSceneManagers;

class DeviceSceneController : public SceneComponent {
public:
    const char* TypeName() const override { return "DeviceSceneController"; }

    static constexpr const char* NoLevels = "0 Levels";
    static constexpr const char* LevelsSuffix = " Levels";

    // The scene's wiring object, handed in by the layout before the controller is switched on.
    void Managers(DeviceSceneManagers* managers);
    // Fills the level counts from the project files.
    void OnEnable() override;
    // Places the three models.
    void Start() override;

    // Copies a model template into the scene over a screen point, as a child of this object, with
    // the given local rotation (Euler angles in degrees) and scale.
    engine::GameObject* CreateModel(const engine::Prefab& model, engine::Vector3 point,
                                    engine::Vector3 rotation, engine::Vector3 scale);

    void PnlAracde_Click();
    void PnlCustom_Click();
    void PnlZXSpectrum_Click();

private:
    void Choose(std::shared_ptr<murkhold::DeviceState> record);

    engine::Ref<DeviceSceneManagers> mManagers;
};

} // namespace Scenes::DeviceScene
