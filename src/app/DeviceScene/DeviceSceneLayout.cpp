/*
 * Builds the device scene in code: the stage, the wiring object, the controller, the canvas and
 * three panels that differ only in name, title, x position, component class and click handler. The
 * controller's object stays inactive during the build, so that what it reaches through the wiring
 * object is in place before it is switched on. A click goes from a panel's button through a
 * checked reference to the controller's handler for that panel.
 */
#include "app/DeviceScene/DeviceSceneLayout.h"

#include "app/DeviceScene/DeviceSceneCanvas.h"
#include "app/DeviceScene/DeviceSceneController.h"
#include "app/DeviceScene/DeviceSceneManagers.h"
#include "app/DeviceScene/PnlArcadeComponent.h"
#include "app/DeviceScene/PnlCustomComponent.h"
#include "app/DeviceScene/PnlZxSpectrumComponent.h"
#include "app/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISkin.h"
#include "rules/PlayerNotice.h"

namespace Scenes::DeviceScene {
namespace {

namespace Anchor = engine::Anchor;
using engine::Color;
using engine::UI;
using engine::UIRect;
using engine::UISkin;

// Panel has to offer the fields LblTitle, LblLevels and CentrePoint, which are filled at the end.
// Passing the handler as a pointer to a member function lets one template serve all three buttons.
template <class Panel>
Panel* BuildPanel(engine::Canvas* canvas, const char* name, const char* title, float x,
                  engine::Ref<DeviceSceneController> scene, void (DeviceSceneController::*handler)()) {
    engine::Image* frame = UI::CreatePanel(canvas, name, UIRect::Centered({540, 760}, {x, -70}));
    // The frame only: the model stands in the window it leaves open.
    frame->fillCenter(false);
    auto* button = frame->gameObject().AddComponent<engine::Button>();
    button->targetGraphic(frame);
    button->colors().highlightedColor = Color(1.0f, 0.9f, 0.72f, 1);
    button->colors().pressedColor = Color(0.78f, 0.7f, 0.6f, 1);
    // The reference is tested at the moment of the click, so a click with no controller behind it
    // does nothing.
    button->onClick.Subscribe([scene, handler] {
        if (auto* s = scene.get()) (s->*handler)();
    });

    engine::Image* titlePlate = UI::CreatePanel(frame, "TitlePlate", UIRect::TopBand(128, 0));
    // The plates lie over the frame and take no pointer hits, so they do not come between the
    // pointer and the button's own graphic.
    titlePlate->raycastTarget(false);
    engine::Text* lblTitle =
        SceneKit::CreateHeading(titlePlate, "LblTitle", title, UIRect::Fill(20, 14, 20, 8), 54);
    // The insets leave the two 128-high plates free: of the 540 by 760 frame, a window of 492 by
    // 504 remains. The model is centred on this area.
    engine::RectTransform* centre = UI::CreateRect(frame, "CentrePoint", UIRect::Fill(24, 128, 24, 128));
    engine::Image* levelsPlate = UI::CreatePanel(frame, "LevelsPlate", UIRect::BottomBand(128, 0));
    levelsPlate->raycastTarget(false);
    engine::Text* lblLevels =
        UI::CreateLabel(levelsPlate, "LblLevels", DeviceSceneController::NoLevels,
                        UIRect::Fill(20, 14, 20, 8), 44, engine::TextAnchor::MiddleCenter, UISkin::TextLight);

    // The panel's Awake looks for the wiring object, which Build makes before any panel. The three
    // fields are set only after AddComponent returns, so code in Awake should not count on them.
    auto* panel = frame->gameObject().AddComponent<Panel>();
    panel->LblTitle = lblTitle;
    panel->LblLevels = lblLevels;
    panel->CentrePoint = &centre->gameObject();
    return panel;
}

} // namespace

void DeviceSceneLayout::Build() {
    SceneKit::CreateStage();

    auto* managers = engine::GameObject::Create("Managers")->AddComponent<DeviceSceneManagers>();
    auto* sceneObj = engine::GameObject::Create("SceneManager");
    // Switched off before the controller is added, so that its OnEnable and Start do not run while
    // the canvas and panels are still missing.
    sceneObj->SetActive(false);
    auto* scene = sceneObj->AddComponent<DeviceSceneController>();
    managers->Controller = scene;
    scene->Managers(managers);
    engine::Ref<DeviceSceneController> sceneRef(scene);

    engine::Canvas* canvas = SceneKit::CreateCanvas();
    auto* canvasManager = canvas->gameObject().AddComponent<DeviceSceneCanvas>();
    managers->Canvas = canvasManager;

    SceneKit::CreateHeading(canvas, "LblHeading", "Choose a level set",
                            UIRect::At(Anchor::Top, {0, -44}, {1200, 110}), 76);
    // The panels are 540 wide and their centres 600 apart, which leaves a gap of 60 between
    // neighbours.
    canvasManager->PnlArcade = BuildPanel<PnlArcadeComponent>(canvas, "PnlArcade", "Arcade", -600, sceneRef,
                                                              &DeviceSceneController::PnlAracde_Click);
    canvasManager->PnlCustom = BuildPanel<PnlCustomComponent>(canvas, "PnlCustom", "Custom", 0, sceneRef,
                                                              &DeviceSceneController::PnlCustom_Click);
    canvasManager->PnlZxSpectrum = BuildPanel<PnlZxSpectrumComponent>(
        canvas, "PnlZxSpectrum", "ZX Spectrum", 600, sceneRef, &DeviceSceneController::PnlZXSpectrum_Click);
    // Only the templates are loaded here; the models themselves are made from them when the
    // controller starts.
    canvasManager->ArcadeMachineModel = engine::Prefab::Load("Prefabs/Scene/ArcadeMachineModel");
    canvasManager->CustomModel = engine::Prefab::Load("Prefabs/Scene/CustomModel");
    canvasManager->ZXSpectrumModel = engine::Prefab::Load("Prefabs/Scene/ZXSpectrumModel");

    // The keys and the pad start on the first level set, not on Back.
    canvasManager->PnlArcade->GetComponent<engine::Button>()->preferredFocus(true);
    murkhold::PlayerNotice::CreateLabel(canvas, UIRect::At(Anchor::Bottom, {0, 30}, {1800, 56}), "");

    // The button and the Escape key share this one action, so both ways out lead to the same
    // scene. It captures nothing and can be copied freely.
    auto back = [] { engine::SceneManager::LoadScene("MainMenuScene"); };
    SceneKit::CreateBackButton(canvas, back);
    SceneKit::OnEscape(back);

    // This has to stay the last step: the labels, centre points and templates set above are what
    // the controller works with once it is on.
    sceneObj->SetActive(true);
}

} // namespace Scenes::DeviceScene
