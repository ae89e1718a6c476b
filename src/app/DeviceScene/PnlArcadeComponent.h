#pragma once
// The Arcade panel of the device scene.
#include "app/DeviceScene/PanelComponent.h"

namespace Scenes::DeviceScene {

class PnlArcadeComponent : public PanelComponent {
public:
    const char* TypeName() const override { return "PnlArcadeComponent"; }
};

} // namespace Scenes::DeviceScene
