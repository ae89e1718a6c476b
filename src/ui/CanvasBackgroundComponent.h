#pragma once
// The dimming layer laid behind whichever dialog is open.
#include "ui/DialogComponent.h"

namespace Scenes::GameScene {

class CanvasBackgroundComponent : public DialogComponent {
public:
    const char* TypeName() const override { return "CanvasBackgroundComponent"; }
};

} // namespace Scenes::GameScene
