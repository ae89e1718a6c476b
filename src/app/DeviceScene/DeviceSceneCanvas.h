#pragma once
// The device scene's three level-set panels and the templates of the models shown over them, set with
// the scene.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Prefab;
}

namespace Scenes::DeviceScene {

class PnlArcadeComponent;
class PnlCustomComponent;
class PnlZxSpectrumComponent;

class DeviceSceneCanvas : public engine::Component {
public:
    const char* TypeName() const override { return "DeviceSceneCanvas"; }

    engine::Ref<PnlArcadeComponent> PnlArcade;
    engine::Ref<PnlCustomComponent> PnlCustom;
    engine::Ref<PnlZxSpectrumComponent> PnlZxSpectrum;
    std::shared_ptr<const engine::Prefab> ArcadeMachineModel;
    std::shared_ptr<const engine::Prefab> CustomModel;
    std::shared_ptr<const engine::Prefab> ZXSpectrumModel;
};

} // namespace Scenes::DeviceScene
