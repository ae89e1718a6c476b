#pragma once
// The base of the game scene's on-screen buttons: the role of the button in the layout.
#include "data/Vocabulary.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace Scenes::GameScene {

class ButtonBaseComponent : public engine::Behaviour, public engine::PointerHandler {
public:
    murkhold::ButtonTypes getButtonType() const { return mButtonType; }
    void setButtonType(murkhold::ButtonTypes value) { mButtonType = value; }

protected:
    ButtonBaseComponent() = default;
    murkhold::ButtonTypes mButtonType = murkhold::ButtonTypes::None;
};

} // namespace Scenes::GameScene
