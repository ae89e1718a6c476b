#pragma once
// The dialog before every level: title, designer, map size and description (filled by the game
// scene controller), Play, Watch-video, and the awards and video-preparation panels (switched by
// the controller's video rules). While the video it asked for is made ready or plays, both its
// buttons are refused.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rules/GameSceneController.h"
#include "ui/DialogComponent.h"

namespace Scenes::GameScene {

class LevelDialogComponent : public DialogComponent {
public:
    const char* TypeName() const override { return "LevelDialogComponent"; }

    // A video that does not get ready within this many seconds (real time) no longer holds Play back.
    static constexpr float VideoWaitSeconds = 15.0f;

    engine::Ref<engine::Text> LblTitle, LblSize, LblDesigner, LblDescription;
    engine::Ref<engine::GameObject> PnlAwards, PnlAdInitialisation;
    // Refused (disabled, and drawn so) while a video is being made ready or plays: a level never
    // starts under a video, and one video at a time.
    engine::Ref<engine::Button> BtnPlay, BtnPlayVideo;

    // A video asked for here is being made ready or is playing.
    bool VideoPending() const;

    // The controller's ContinueToLevel: builds the level, hides this dialog, resumes.
    void BtnPlay_Click();
    // The controller's WatchVideo.
    void BtnPlayVideo_Click();
    // Puts the awards panel away.
    void LevelAward_Click();

    void SceneManager(GameSceneController* controller) { mManager.set(controller); }

    void Update() override;

private:
    GameSceneControllerLink mManager;
    bool mVideoAsked = false; // Watch video pressed, its video not yet over
    bool mVideoSeen = false;  // ... and it has come on the screen
    float mVideoAskedAt = 0;
};

} // namespace Scenes::GameScene
