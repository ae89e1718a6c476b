/*
 * Awake runs the legacy conversion, and Update counts the seconds until the main menu is due;
 * mLeaving keeps later frames from asking for it again.
 */
#include "app/SplashScene/SplashSceneController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "persistence/LegacyHeroConversion.h"

namespace Scenes::SplashScene {

void SplashSceneController::Awake() { murkhold::ConvertLegacyHeroRecord(); }

void SplashSceneController::Update() {
    mCurrentTime += engine::Time::deltaTime();
    if (mLeaving || mCurrentTime < MaximumTime) return;
    mLeaving = true;
    engine::SceneManager::LoadScene("MainMenuScene");
}

} // namespace Scenes::SplashScene
