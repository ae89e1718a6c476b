#pragma once
// The game-over scene's two panels, both see-through until the scene controller shows one.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

namespace Scenes::GameOverScene {

class GameOverSceneCanvas : public engine::Component {
public:
    const char* TypeName() const override { return "GameOverSceneCanvas"; }

    engine::Ref<engine::CanvasGroup> PnlCongratulations;
    engine::Ref<engine::CanvasGroup> PnlHeroDied;
};

} // namespace Scenes::GameOverScene
