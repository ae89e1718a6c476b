#include "app/CharacterScene/CharacterSceneController.h"

#include "data/Vocabulary.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "persistence/DeviceState.h"
#include "session/ProjectComponent.h"

namespace Scenes::CharacterScene {

void CharacterSceneController::Character_Click(std::int32_t hero) {
    std::shared_ptr<murkhold::DeviceState> device = Project().Device();
    if (!device) {
        // Reached without a level set (started on its own): choose one first.
        engine::Debug::Log("no level set has been chosen");
        engine::SceneManager::LoadScene("DeviceScene");
        return;
    }
    // A new game replaces the saved game of its set only now, when it really starts.
    if (Project().GameType() == murkhold::GameTypes::New || !device->Exists()) {
        engine::Debug::Log("Saving Device.dat");
        device->Reset(hero);
        device->Save();
    }
    engine::SceneManager::LoadScene("GameScene");
}

} // namespace Scenes::CharacterScene
