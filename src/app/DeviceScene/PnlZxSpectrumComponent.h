#pragma once
// The ZX Spectrum panel of the device scene.
#include "app/DeviceScene/PanelComponent.h"

namespace Scenes::DeviceScene {

class PnlZxSpectrumComponent : public PanelComponent {
public:
    const char* TypeName() const override { return "PnlZxSpectrumComponent"; }
};

} // namespace Scenes::DeviceScene
