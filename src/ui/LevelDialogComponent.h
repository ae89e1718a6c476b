#pragma once
// The dialog before every level: title, designer, map size and description (filled by the game
// scene controller), Play, Watch-video, and the awards and video-preparation panels (switched by
// the controller's video rules).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/DialogComponent.h"
#include "rules/GameSceneController.h"

namespace Scenes::GameScene {

class LevelDialogComponent : public DialogComponent {
public:
    const char* TypeName() const override { return "LevelDialogComponent"; }

    engine::Ref<engine::Text> LblTitle, LblSize, LblDesigner, LblDescription;
    engine::Ref<engine::GameObject> PnlAwards, PnlAdInitialisation;

    // The controller's ContinueToLevel: builds the level, hides this dialog, resumes.
    void BtnPlay_Click();
    // The controller's WatchVideo.
    void BtnPlayVideo_Click();
    // Puts the awards panel away.
    void LevelAward_Click();

    void SceneManager(GameSceneController* controller) { mManager.set(controller); }

private:
    GameSceneControllerLink mManager;
};

} // namespace Scenes::GameScene
