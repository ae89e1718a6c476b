#pragma once
// The game-over scene's wiring object: its canvas controller and scene controller, set with the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Scenes::GameOverScene {

class GameOverSceneCanvas;
class GameOverSceneController;

class GameOverSceneManagers : public engine::Component {
public:
    const char* TypeName() const override { return "GameOverSceneManagers"; }

    engine::Ref<GameOverSceneCanvas> Canvas;
    engine::Ref<GameOverSceneController> Controller;
};

} // namespace Scenes::GameOverScene
