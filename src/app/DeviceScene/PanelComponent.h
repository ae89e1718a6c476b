#pragma once
// What the three level-set panels of the device scene have in common: a title, the number of levels
// of the set, and the point on the panel where the set's model stands.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Scenes::DeviceScene {

class DeviceSceneManagers;

class PanelComponent : public engine::Behaviour {
public:
    engine::Ref<engine::Text> LblTitle;
    engine::Ref<engine::Text> LblLevels;
    // Its position, taken as a screen point, is where the model is placed.
    engine::Ref<engine::GameObject> CentrePoint;

    // Finds the scene's wiring object.
    void Awake() override;

protected:
    engine::Ref<DeviceSceneManagers> mManagers;
};

} // namespace Scenes::DeviceScene
