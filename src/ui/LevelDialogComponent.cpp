/*
 * Passes the dialog's buttons on to the game scene controller and locks both while a video is
 * awaited or showing. A press sets the flags, VideoPending judges by them, and Update clears them
 * and sets the buttons.
 */
#include "ui/LevelDialogComponent.h"

#include "engine/core/Time.h"
#include "engine/run/Advertisement.h"

namespace Scenes::GameScene {

void LevelDialogComponent::BtnPlay_Click() {
    if (VideoPending()) return;
    if (GameSceneController* controller = mManager.get()) controller->ContinueToLevel();
}

void LevelDialogComponent::BtnPlayVideo_Click() {
    if (VideoPending()) return;
    mVideoAsked = true;
    mVideoSeen = false;
    mVideoAskedAt = engine::Time::unscaledTime();
    if (GameSceneController* controller = mManager.get()) controller->WatchVideo();
    // Locks the buttons at once instead of at the next frame's Update.
    Update();
}

bool LevelDialogComponent::VideoPending() const {
    if (engine::Advertisement::isShowing()) return true;
    // Nothing is on its way while the service was never started.
    if (!mVideoAsked || mVideoSeen || !engine::Advertisement::isInitialized()) return false;
    // Real time, so a stopped game does not stretch the wait: asked at 100 s, the lock ends at 115
    // s if no video has appeared.
    return engine::Time::unscaledTime() - mVideoAskedAt < VideoWaitSeconds;
}

void LevelDialogComponent::Update() {
    if (mVideoAsked) {
        if (engine::Advertisement::isShowing())
            mVideoSeen = true;
        else if (mVideoSeen || !VideoPending())
            mVideoAsked = false; // over, or given up waiting
    }
    const bool refused = VideoPending();
    for (engine::Button* button : {BtnPlay.get(), BtnPlayVideo.get()})
        if (button) button->interactable(!refused);
}

void LevelDialogComponent::LevelAward_Click() {
    if (engine::GameObject* panel = PnlAwards.get()) panel->SetActive(false);
}

} // namespace Scenes::GameScene
