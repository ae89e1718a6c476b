/*
 * Builds the game-over scene: the star field, the wiring object, the controller, the canvas with
 * both outcome panels, and the ways back to the main menu. The two panels lie on the same spot and
 * start see-through; the controller's Start later raises the alpha of one. The controller's object
 * is kept inactive until all this exists.
 */
#include "app/GameOverScene/GameOverSceneLayout.h"

#include "app/GameOverScene/GameOverSceneCanvas.h"
#include "app/GameOverScene/GameOverSceneController.h"
#include "app/GameOverScene/GameOverSceneManagers.h"
#include "app/GameOverScene/StarFieldManagerComponent.h"
#include "app/MenuArt.h"
#include "app/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"
#include "persistence/DeviceState.h"
#include "session/ProjectComponent.h"

namespace Scenes::GameOverScene {
namespace {

namespace Anchor = engine::Anchor;
using engine::UI;
using engine::UIRect;
using engine::UISkin;

// The picture is optional and decides the text's layout. With one, its frame spans 90 to 370 from
// the left and the text starts at 420, aligned left; without one, the text starts at 90 and is
// centred.
engine::CanvasGroup* BuildPanel(engine::Canvas* canvas, const char* name, const char* heading,
                                const char* text, const engine::UISprite& picture) {
    engine::Image* panel = UI::CreatePanel(canvas, name, UIRect::Centered({1240, 560}, {0, 70}));
    auto* group = panel->gameObject().AddComponent<engine::CanvasGroup>();
    // Hidden by alpha alone, the panel's object stays active and the controller has only one value
    // to change. Since it blocks no raycasts, an unseen panel does not catch the pointer either.
    group->alpha(0);
    group->blocksRaycasts(false);
    SceneKit::CreateHeading(panel, "LblHeading", heading, UIRect::TopBand(120, 50, 60), 80);
    float textLeft = 90;
    if (picture) {
        engine::Image* frame = UI::CreatePanel(
            panel, "PictureFrame", UIRect::At(Anchor::Left, {90, -50}, {280, 280}), UI::PanelStyle::Inset);
        // The inset of 26 on each side leaves a picture of 228 by 228 in the 280 frame.
        UI::CreateImage(frame, "Picture", UIRect::Fill(26), picture)->raycastTarget(false);
        textLeft = 420;
    }
    SceneKit::CreateBody(panel, "LblText", text, UIRect::Fill(textLeft, 80, 90, 200), 40,
                         picture ? engine::TextAnchor::MiddleLeft : engine::TextAnchor::MiddleCenter);
    return group;
}

} // namespace

void GameOverSceneLayout::Build() {
    engine::Camera* camera = SceneKit::CreateStage(false);
    camera->backgroundColor(engine::Color::FromBytes(3, 3, 8));

    auto* field = engine::GameObject::Create("StarField")->AddComponent<StarFieldManagerComponent>();
    // The field's Start reads this number once to size its arrays and make its stars, so it has to
    // be set before then.
    field->NumberOfStars = NumberOfStars;

    auto* managers = engine::GameObject::Create("Managers")->AddComponent<GameOverSceneManagers>();
    auto* sceneObj = engine::GameObject::Create("SceneManager");
    // Inactive before the controller is added, so that Start cannot look for panels that are not
    // built yet.
    sceneObj->SetActive(false);
    auto* scene = sceneObj->AddComponent<GameOverSceneController>();
    managers->Controller = scene;
    scene->Managers(managers);
    engine::Ref<GameOverSceneController> sceneRef(scene);

    engine::Canvas* canvas = SceneKit::CreateCanvas();
    auto* canvasManager = canvas->gameObject().AddComponent<GameOverSceneCanvas>();
    managers->Canvas = canvasManager;

    // The hero of the game that ended, when the game is known.
    engine::UISprite hero;
    // Without a device record the sprite stays empty, and BuildPanel then leaves out the frame.
    // The choice is made before the panels because both are given the same portrait.
    if (auto device = ProjectComponent::GetInstance()->Device())
        hero = murkhold::MenuArt::ToUI(
            murkhold::MenuArt::HeroPortrait(static_cast<murkhold::HeroTypes>(device->Character())));
    canvasManager->PnlCongratulations = BuildPanel(
        canvas, "PnlCongratulations", "Congratulations!",
        "You have fought your way through every level of this level set. The dungeon is yours.", hero);
    canvasManager->PnlHeroDied = BuildPanel(
        canvas, "PnlHeroDied", "Your hero has died",
        "The dungeon claims another soul. Your game is kept as it stood at the start of the level: "
        "choose Continue to try it again.",
        hero);

    UI::CreateButton(
        canvas, "BtnMainMenu", "Main menu", UIRect::At(Anchor::Bottom, {0, 110}, {560, 150}),
        [sceneRef] {
            if (auto* s = sceneRef.get()) s->BtnMainMenu_Click();
        },
        UI::ButtonStyle::Primary);
    // Takes the same path as the button, through the controller's handler, and does nothing once
    // the controller is gone.
    SceneKit::OnEscape([sceneRef] {
        if (auto* s = sceneRef.get()) s->BtnMainMenu_Click();
    });

    // Comes last because Start reads the canvas and its two panels through the wiring object, and
    // without them would show nothing.
    sceneObj->SetActive(true);
}

} // namespace Scenes::GameOverScene
