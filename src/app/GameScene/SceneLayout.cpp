/*
 * Lays out the game scene's objects in one pass and connects them by reference, without touching
 * the application root. The wiring object comes first, then the camera, sound pool and canvas, and
 * the controller last. The controller gets no direct call here: what it shares with the rest is
 * stored in the wiring object's fields. The interface parts are given the controller once it
 * exists.
 */
#include "app/GameScene/SceneLayout.h"

#include <string>

#include "actors/HeroComponent.h"
#include "audio/AudioManagerComponent.h"
#include "camera/CameraManagerComponent.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "rules/ManagersComponent.h"
#include "rules/SceneManagerComponent.h"
#include "ui/GameCanvasBuilder.h"

namespace Scenes::GameScene {

void SceneLayout::Build() {
    using engine::GameObject;

    // The wiring object first: the behaviours made with the scene look it up when they are made.
    GameObject* wiring = GameObject::Create("Managers");
    auto* managers = wiring->AddComponent<ManagersComponent>();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->transform().position({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor(engine::Color::FromBytes(10, 9, 14));
    auto* follower = cameraObject->AddComponent<CameraManagerComponent>();
    // Searches the scene for the hero's component on each call, so the camera needs no link to the
    // controller and gets null while no hero exists.
    follower->HeroFinder = [] {
        auto* hero = GameObject::FindObjectOfType<murkhold::HeroComponent>();
        return hero ? &hero->gameObject() : nullptr;
    };

    GameObject* audioObject = GameObject::Create("Audio Manager");
    auto* audio = audioObject->AddComponent<AudioManagerComponent>(NumberOfAudioPlayers);

    GameCanvasBuilder::Result ui = GameCanvasBuilder::Build();

    managers->CanvasManager = ui.canvasManager;
    managers->AudioManager = audio;
    managers->CameraManager = follower;
    auto* controller = GameObject::Create(std::string(SceneManagerComponent::ObjectName))
                           ->AddComponent<SceneManagerComponent>();
    managers->SceneManager = engine::Ref<SceneManagerComponent>(controller);

    ui.canvasManager->SceneManager(controller);
    ui.hud->SceneManager(controller);
    ui.levelDialog->SceneManager(controller);
    engine::Ref<CanvasManagerComponent> canvas = ui.canvasManager;
    // An exit request counts only while no dialog is shown, so pressing it again with the question
    // open does not trigger the exit button a second time. The captured Ref covers a canvas
    // manager that has gone.
    ui.desktopControls->ExitRequested.Subscribe([canvas] {
        if (CanvasManagerComponent* manager = canvas.get(); manager && !manager->AnyDialogShown())
            manager->BtnExit_Click();
    });
}

} // namespace Scenes::GameScene
