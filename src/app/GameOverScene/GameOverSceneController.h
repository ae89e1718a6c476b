#pragma once
// The game-over scene's controller: before the first frame it shows the panel for the outcome code
// the game scene left in the application root's items (1: every level completed; any other
// integer: the hero died; nothing there: neither panel).
#include "engine/core/Ref.h"
#include "session/SceneComponent.h"

namespace Scenes::GameOverScene {

class GameOverSceneManagers;

class GameOverSceneController : public SceneComponent {
public:
    const char* TypeName() const override { return "GameOverSceneController"; }

    static constexpr int AllLevelsCompleted = 1;
    static constexpr int HeroDied = 2;

    // The scene's wiring object, handed in by the layout before the controller is switched on.
    void Managers(GameOverSceneManagers* managers);
    void Start() override;

    void BtnMainMenu_Click();

private:
    engine::Ref<GameOverSceneManagers> mManagers;
};

} // namespace Scenes::GameOverScene
