#pragma once
// The Custom panel of the device scene.
#include "app/DeviceScene/PanelComponent.h"

namespace Scenes::DeviceScene {

class PnlCustomComponent : public PanelComponent {
public:
    const char* TypeName() const override { return "PnlCustomComponent"; }
};

} // namespace Scenes::DeviceScene
