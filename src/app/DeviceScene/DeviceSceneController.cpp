/*
 * Runs the screen where a level set is picked. OnEnable fills in the panels' level counts and
 * names damaged saved games, Start puts the models over their panels, and a panel click builds
 * that set's record and hands it to Choose. Choose weighs the game type and the record's health
 * and existence to pick the next scene, storing an accepted record in the project. The managers
 * link must be set before OnEnable and Start run, since both return early without a canvas.
 */
#include "app/DeviceScene/DeviceSceneController.h"

#include <string>

#include "app/DeviceScene/DeviceSceneCanvas.h"
#include "app/DeviceScene/DeviceSceneManagers.h"
#include "app/DeviceScene/ModelComponent.h"
#include "app/DeviceScene/PnlArcadeComponent.h"
#include "app/DeviceScene/PnlCustomComponent.h"
#include "app/DeviceScene/PnlZxSpectrumComponent.h"
#include "data/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "persistence/ArcadeState.h"
#include "persistence/CustomState.h"
#include "persistence/RecordCheck.h"
#include "persistence/ZXSpectrumState.h"
#include "rules/PlayerNotice.h"
#include "session/ProjectComponent.h"

namespace Scenes::DeviceScene {
namespace {

// Cuts blanks, tabs and line ends from both ends: for two blanks, "12" and a line feed, b is 2 and
// the last kept index 3, so two characters remain. Text of nothing but whitespace gives an empty
// string.
std::string Trimmed(const std::string& s) {
    const char* ws = " \t\r\n";
    size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Replaces the label only when the project document loads and holds project/levels/Count; on an
// early return the label keeps its text, which is why OnEnable writes NoLevels first.
void ShowLevels(PanelComponent* panel, const char* projectResource) {
    if (!panel || !panel->LblLevels) return;
    auto doc = murkhold::Utilities::LoadXml(projectResource);
    if (!doc) return;
    pugi::xml_node count = doc->SelectFirst("project/levels/Count");
    if (!count) return;
    panel->LblLevels->text(Trimmed(engine::Xml::InnerText(count)) + DeviceSceneController::LevelsSuffix);
}

std::string SetTitle(murkhold::MapTypes mapType) {
    return mapType == murkhold::MapTypes::ZXSpectrum ? "ZX Spectrum" : std::string(murkhold::NameOf(mapType));
}

// "Arcade: saved game damaged — start a new one" for each level set whose saved game is damaged.
std::string DamagedSets() {
    std::string text;
    // Entries follow this order, with three spaces before each one but the first.
    for (murkhold::MapTypes mapType :
         {murkhold::MapTypes::Arcade, murkhold::MapTypes::Custom, murkhold::MapTypes::ZXSpectrum})
        if (murkhold::RecordCheck::Inspect(mapType) == murkhold::RecordHealth::Damaged)
            text += (text.empty() ? "" : "   ") + SetTitle(mapType) + ": " +
                    murkhold::RecordCheck::DamagedMessage;
    return text;
}

} // namespace

void DeviceSceneController::Managers(DeviceSceneManagers* managers) { mManagers = managers; }

void DeviceSceneController::OnEnable() {
    DeviceSceneManagers* managers = mManagers.get();
    DeviceSceneCanvas* canvas = managers ? managers->Canvas.get() : nullptr;
    if (!canvas) return;
    PanelComponent* panels[] = {canvas->PnlArcade.get(), canvas->PnlCustom.get(),
                                canvas->PnlZxSpectrum.get()};
    for (PanelComponent* panel : panels)
        if (panel && panel->LblLevels) panel->LblLevels->text(NoLevels);
    ShowLevels(panels[0], "murkholdarcade");
    ShowLevels(panels[1], "murkholdcustom");
    ShowLevels(panels[2], "murkholdzxspectrum");
    murkhold::PlayerNotice::Show(DamagedSets());
}

void DeviceSceneController::Start() {
    DeviceSceneManagers* managers = mManagers.get();
    DeviceSceneCanvas* canvas = managers ? managers->Canvas.get() : nullptr;
    if (!canvas) return;
    // Each row pairs a panel with its template and the rotation that model gets; a row lacking
    // panel, template or centre point is skipped and the others still appear.
    struct Model {
        PanelComponent* panel;
        const engine::Prefab* model;
        engine::Vector3 rotation;
    } models[] = {{canvas->PnlArcade.get(), canvas->ArcadeMachineModel.get(), {0, 56, -22.5f}},
                  {canvas->PnlCustom.get(), canvas->CustomModel.get(), {0, 0, 0}},
                  {canvas->PnlZxSpectrum.get(), canvas->ZXSpectrumModel.get(), {-45, 0, 0}}};
    for (const Model& m : models) {
        if (!m.panel || !m.model) continue;
        engine::GameObject* point = m.panel->CentrePoint.get();
        if (!point) continue;
        engine::GameObject* copy =
            CreateModel(*m.model, point->transform().position(), m.rotation, {1, 1, 1});
        // On the desktop the window may change size: the model stays on its panel.
        if (auto* follow = copy ? copy->GetComponent<ModelComponent>() : nullptr) follow->Follow(point);
    }
}

// The point is in screen coordinates: the main camera turns it into a world position, whose depth
// is replaced by 0. Without a main camera the copy is not moved from the origin, but it is still
// parented, turned and scaled.
engine::GameObject* DeviceSceneController::CreateModel(const engine::Prefab& model, engine::Vector3 point,
                                                       engine::Vector3 rotation, engine::Vector3 scale) {
    engine::GameObject* copy = model.Instantiate(engine::Vector3{0, 0, 0});
    if (!copy) return nullptr;
    copy->transform().eulerAngles({0, 0, 0});
    if (engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3 world = camera->ScreenToWorldPoint(point);
        copy->transform().position({world.x, world.y, 0});
    }
    copy->SetParent(&gameObject(), false);
    // Set after the parenting, so rotation and scale count relative to this controller's object.
    copy->transform().localEulerAngles(rotation);
    copy->transform().localScale(scale);
    return copy;
}

void DeviceSceneController::PnlAracde_Click() {
    Choose(std::make_shared<murkhold::ArcadeState>("Arcade.dat"));
}

void DeviceSceneController::PnlCustom_Click() {
    Choose(std::make_shared<murkhold::CustomState>("Custom.dat"));
}

void DeviceSceneController::PnlZXSpectrum_Click() {
    Choose(std::make_shared<murkhold::ZXSpectrumState>("ZXSpectrum.dat"));
}

// The health check comes before the record is stored, so a refused choice leaves the project's
// current device as it was. A New game skips the check, which lets a damaged set be started
// afresh.
void DeviceSceneController::Choose(std::shared_ptr<murkhold::DeviceState> record) {
    ProjectComponent& project = Project();
    // A damaged saved game is never continued; it stays on disk until a new game of its set.
    if (project.GameType() != murkhold::GameTypes::New &&
        murkhold::RecordCheck::Inspect(record->MapType()) == murkhold::RecordHealth::Damaged) {
        murkhold::PlayerNotice::Show(SetTitle(record->MapType()) + ": " +
                                     murkhold::RecordCheck::DamagedMessage);
        return;
    }
    project.Device(record);
    const bool exists = record->Exists();
    if (project.GameType() == murkhold::GameTypes::New) {
        // The saved game stays until the new one really starts (a hero is chosen): Back from the
        // heroes must not leave the player without it.
        engine::SceneManager::LoadScene("CharacterScene");
    } else if (exists) {
        engine::SceneManager::LoadScene("GameScene");
    } else {
        // With nothing saved, continuing turns into a new game: the type is switched so that
        // Character_Click, which reads it, resets and saves the record for the chosen hero.
        project.GameType(murkhold::GameTypes::New);
        engine::SceneManager::LoadScene("CharacterScene");
    }
}

} // namespace Scenes::DeviceScene
