/*
 * Builds the game scene's objects and connects them, and can prepare a fresh progress record when
 * the scene is started on its own. In that case NewGame runs before Build: it leaves the record
 * and the game type on the application root, which Build then keeps. Build makes the camera
 * follower, the sound pool and the canvas before the controller, because Wire hands it all three;
 * only then do the interface parts receive the controller. The callbacks that outlive Build hold
 * engine::Ref handles and test them on each call.
 */
#include "app/GameScene/GameSceneLayout.h"

#include <string>

#include "actors/HeroComponent.h"
#include "app/GameScene/ManagersComponent.h"
#include "audio/AudioManagerComponent.h"
#include "camera/CameraManagerComponent.h"
#include "data/ResourceNames.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "persistence/DeviceState.h"
#include "persistence/RecordCheck.h"
#include "persistence/SettingsState.h"
#include "rules/SceneManagerComponent.h"
#include "session/ProjectComponent.h"
#include "ui/GameCanvasBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

bool GameSceneLayout::NewGame(MapTypes mapType, HeroTypes hero, std::int16_t level) {
    std::shared_ptr<DeviceState> device = RecordCheck::NewRecord(mapType);
    // Nothing is reset or saved until both the record and the hero have passed, so a refused call
    // does not replace saved progress through this function.
    if (!device || !IsMember(hero) || hero == HeroTypes::None) {
        engine::Debug::LogError("a new game needs a level set and a hero");
        return false;
    }
    device->Reset(ToInt(hero));
    // Set after Reset, so the level asked for is the one that Save writes.
    device->Level(level);
    device->Save();
    Scenes::ProjectComponent::CreateSceneObject();
    Scenes::ProjectComponent* root = Scenes::ProjectComponent::GetInstance();
    if (root->Settings().CallFileExists()) root->Settings().Load();
    // The move leaves `device` empty, so Reset, Level and Save all have to come before it.
    root->Device(std::move(device));
    root->GameType(GameTypes::New);
    return true;
}

void GameSceneLayout::Build() {
    using engine::GameObject;

    // The application root: the one from the scenes before survives, a second one goes at once.
    Scenes::ProjectComponent::CreateSceneObject();

    // The wiring object first; the layout hands every behaviour what it needs of it.
    GameObject* wiring = GameObject::Create("Managers");
    auto* managers = wiring->AddComponent<ManagersComponent>();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->transform().position({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor(engine::Color::FromBytes(10, 9, 14));
    auto* follower = cameraObject->AddComponent<CameraManagerComponent>();

    GameObject* audioObject = GameObject::Create("Audio Manager");
    auto* audio = audioObject->AddComponent<AudioManagerComponent>(NumberOfAudioPlayers);

    GameCanvasBuilder::Result ui = GameCanvasBuilder::Build();

    managers->CanvasManager = ui.canvasManager;
    managers->AudioManager = audio;
    managers->CameraManager = follower;
    auto* controller = GameObject::Create(std::string(SceneManagerComponent::ObjectName))
                           ->AddComponent<SceneManagerComponent>();
    managers->SceneManager = engine::Ref<SceneManagerComponent>(controller);
    controller->Wire(ui.canvasManager, audio, follower);
    // The camera follows the hero the controller made.
    engine::Ref<SceneManagerComponent> rules(controller);
    // The hero is looked up on every call instead of being stored, so a hero made later or
    // replaced is picked up. The result is null while there is no controller or no hero.
    follower->HeroFinder = [rules]() -> GameObject* {
        SceneManagerComponent* manager = rules.get();
        murkhold::HeroComponent* hero = manager ? manager->Game().Hero() : nullptr;
        return hero ? &hero->gameObject() : nullptr;
    };
    ui.hud->Camera = follower;

    ui.canvasManager->SceneManager(controller);
    ui.hud->SceneManager(controller);
    ui.levelDialog->SceneManager(controller);
    engine::Ref<CanvasManagerComponent> canvas = ui.canvasManager;
    // The handler captures its own Ref because `ui` is a local that ends with Build, while the
    // subscription stays behind. A canvas manager that is gone makes the request do nothing.
    ui.desktopControls->ExitRequested.Subscribe([canvas] {
        if (CanvasManagerComponent* manager = canvas.get()) manager->Back_Pressed();
    });
}

} // namespace Scenes::GameScene
