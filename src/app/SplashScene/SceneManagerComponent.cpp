/*
 * Converts the legacy hero record on waking, then adds up frame times until MaximumTime is reached
 * and asks for the main menu once, guarded by mLeaving.
 */
#include "app/SplashScene/SceneManagerComponent.h"

#include "persistence/LegacyHeroConversion.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"

namespace Scenes::SplashScene {

void SceneManagerComponent::Awake() {
    murkhold::ConvertLegacyHeroRecord();
}

void SceneManagerComponent::Update() {
    mCurrentTime += engine::Time::deltaTime();
    if (mLeaving || mCurrentTime < MaximumTime) return;
    mLeaving = true;
    engine::SceneManager::LoadScene("MainMenuScene");
}

} // namespace Scenes::SplashScene
