/*
 * Puts the interface on show with fixed sample values and a small controller in place of the
 * game's rules. Register files Build under the scene's name; Build makes the camera, the field, a
 * hero marker and the managers, then builds the canvas and links its parts to the controller.
 * After filling in the counters and the dialog it saves the time scale and stops time. Play comes
 * back through ContinueToLevel, which hides the dialog and restores the saved scale.
 */
#include "ui/HudSampleScene.h"

#include <memory>
#include <string>

#include "audio/AudioManagerComponent.h"
#include "camera/CameraManagerComponent.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "persistence/ArcadeState.h"
#include "persistence/SettingsState.h"
#include "rules/GameSceneController.h"
#include "ui/GameCanvasBuilder.h"

using namespace engine;

namespace Scenes::GameScene {
namespace {

constexpr const char* kSheet = "Sprite Sheets/sample";

// Plays the game scene controller's part for the interface.
class HudSampleController : public Behaviour, public GameSceneController {
public:
    const char* TypeName() const override { return "HudSampleController"; }

    // Filled in by Build after the component is added. ContinueToLevel and WatchVideo use its
    // parts without checking the references first, so neither may run before that.
    GameCanvasBuilder::Result ui;

    void Awake() override {
        // The file name has to be set before Load, which takes no name of its own.
        mSettings.SetFileName("HudSampleSettings.dat");
        mSettings.Load();
        mProgress.Reset(static_cast<int>(murkhold::HeroTypes::Valkyrie));
        // The stats fetch their record through this call, the same one ProgressRecord hands out,
        // so both sides work on one set of counters.
        mStats.RecordSource([this] { return &mProgress; });
        mStats.Changed.Subscribe([this](murkhold::HeroStats::Counter counter) {
            if (counter == murkhold::HeroStats::Counter::Health && mStats.Health() == 0)
                Debug::Log("HudSample: the hero has no health left");
        });
    }

    murkhold::ProgressState* ProgressRecord() override { return &mProgress; }
    murkhold::SettingsState* SettingsRecord() override { return &mSettings; }
    AudioSource* MusicSource() override { return nullptr; }
    float CurrentTimeScale() const override { return mCurrentTimeScale; }
    void CurrentTimeScale(float scale) override { mCurrentTimeScale = scale; }

    murkhold::HeroStats& Stats() override { return mStats; }
    void ContinueToLevel() override {
        ui.levelDialog->Hide();
        ui.background->Hide();
        // Build stored the scale from before it stopped time, so a scene that ran at 1 runs at 1
        // again.
        Time::timeScale(mCurrentTimeScale);
    }
    // Swaps the awards panel for the waiting panel, then lets a routine swap them back after a
    // second and add 1000 health: the sample 1873 becomes 2873.
    void WatchVideo() override {
        if (auto* awards = ui.levelDialog->PnlAwards.get()) awards->SetActive(false);
        if (auto* waiting = ui.levelDialog->PnlAdInitialisation.get()) waiting->SetActive(true);
        // Real time is needed here, because the time scale is 0 while the dialog is open and a
        // scaled clock would stand still.
        float started = Time::unscaledTime();
        Ref<LevelDialogComponent> dialog = ui.levelDialog;
        Ref<HUDComponent> hud = ui.hud;
        // Returning true keeps the routine going for another turn, false ends it. It holds its own
        // references and tests them, as the dialog or the HUD may be gone before the second is
        // over.
        StartRoutine([started, dialog, hud] {
            if (Time::unscaledTime() - started < 1.0f) return true;
            if (!dialog) return false;
            if (auto* waiting = dialog->PnlAdInitialisation.get()) waiting->SetActive(false);
            if (auto* awards = dialog->PnlAwards.get()) awards->SetActive(true);
            if (hud) hud->Health(hud->Health() + 1000);
            return false;
        });
    }
    void Potion_Blast(HUDComponent&) override {} // no monsters here

private:
    murkhold::ArcadeState mProgress;
    murkhold::HeroStats mStats;
    murkhold::SettingsState mSettings;
    float mCurrentTimeScale = 1;
};

// Lays out 27 x 17 tiles around the origin, one unit apart: column 13, row 8 lies at (0, 0) and
// column 0, row 0 at (-13, 8), since rows count downwards.
void Field() {
    GameObject* field = GameObject::Create("Field");
    const int columns = 27, rows = 17;
    auto wall = [&](int c, int r) {
        if (c == 0 || r == 0 || c == columns - 1 || r == rows - 1) return true;
        if (r == 5 && c >= 4 && c <= 9) return true;
        if (c == 17 && r >= 9 && r <= 13) return true;
        return (c == 13 && r == 11) || (c == 21 && r == 4);
    };
    auto tile = [&](int c, int r, const char* cell, int order) {
        GameObject* obj = GameObject::Create("Tile", field);
        obj->transform().position({static_cast<float>(c - columns / 2), static_cast<float>(rows / 2 - r), 0});
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->sprite(SpriteSheet::Load(kSheet, cell));
        sr->sortingOrder(order);
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            tile(c, r, wall(c, r) ? "Cell1" : "Cell0", 0);
    // Items lie on top of a floor tile already placed there, so they need the higher sorting order
    // 1.
    tile(11, 8, "Cell7", 1);
    tile(15, 6, "Cell12", 1);
    tile(8, 10, "Cell13", 1);
    tile(20, 12, "Cell7", 1);
}

} // namespace

void HudSampleScene::Register() { SceneManager::Register(Name, &HudSampleScene::Build); }

void HudSampleScene::Build() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag("MainCamera");
    cameraObject->transform().position({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor(Color::FromBytes(12, 10, 18));
    cameraObject->AddComponent<CameraManagerComponent>();
    Field();
    // Where the hero would stand; the camera follows it.
    GameObject* hero = GameObject::Create("Hero");
    hero->tag("Hero");
    hero->transform().position({0.5f, 0.5f, 0});

    GameObject* managers = GameObject::Create("Managers");
    managers->AddComponent<AudioManagerComponent>(16);
    auto* controller = GameObject::Create("SceneManager")->AddComponent<HudSampleController>();
    controller->ui = GameCanvasBuilder::Build();
    GameCanvasBuilder::Result& ui = controller->ui;
    // The interface reaches the controller through these links; without its own, the level
    // dialog's Play button does nothing.
    ui.canvasManager->SceneManager(controller);
    ui.hud->SceneManager(controller);
    ui.levelDialog->SceneManager(controller);
    // The handler keeps a reference it can test, in case the canvas manager is gone when Escape is
    // pressed.
    Ref<CanvasManagerComponent> canvasManager = ui.canvasManager;
    ui.desktopControls->ExitRequested.Subscribe([canvasManager] {
        if (canvasManager) canvasManager->Back_Pressed();
    });

    ui.controls->Group->alpha(controller->SettingsRecord()->Transparency());
    HUDComponent& hud = *ui.hud;
    hud.LblLevel->text("3");
    hud.Score(12345);
    hud.BluePotions(1);
    hud.Keys(2);
    hud.OrangePotions(3);
    hud.Health(1873);

    LevelDialogComponent& level = *ui.levelDialog;
    level.LblTitle->text("LEVEL:   The Flooded Crypt");
    level.LblDesigner->text("Designer: Mara Holt");
    level.LblSize->text("Map Size: 48x32");
    level.LblDescription->text(
        "Ghosts drift through the lower halls and the generators in the east wing never "
        "stop. Find the two keys before the doors of the vault will open, and keep a "
        "potion for the way out.");
    ui.background->Show();
    level.Show();
    // The scale must be saved before it is set to 0; the other way round, Play would restore 0 and
    // the scene would stay frozen.
    controller->CurrentTimeScale(Time::timeScale());
    Time::timeScale(0);
}

} // namespace Scenes::GameScene
