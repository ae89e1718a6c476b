#pragma once
// The play scene's controller: start a new game or continue a saved one (both lead on to the choice
// of level set), or go back to the main menu.
#include "session/SceneComponent.h"

namespace Scenes::PlayScene {

class PlaySceneController : public SceneComponent {
public:
    const char* TypeName() const override { return "PlaySceneController"; }

    void BtnNewGame_Click();
    void BtnContinueGame_Click();
    void BtnMainMenu_Click();
};

} // namespace Scenes::PlayScene
