// The level flow of the game scene controller: the first frame, the two game timers, starting and
// completing a level, the hero's death, and pausing.
#include <exception>
#include <string>

#include "actors/ExitComponent.h"
#include "actors/HeroComponent.h"
#include "app/ProjectComponent.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"
#include "input/ControlsComponent.h"
#include "persistence/DeviceState.h"
#include "persistence/SettingsState.h"
#include "engine/render/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "rules/ManagersComponent.h"
#include "rules/SceneManagerComponent.h"
#include "camera/CameraManagerComponent.h"
#include "ui/CanvasBackgroundComponent.h"
#include "ui/CanvasManagerComponent.h"
#include "ui/ExitDialogComponent.h"
#include "ui/HUDComponent.h"
#include "ui/LevelDialogComponent.h"
#include "ui/SettingsDialogComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.get()) t->text(std::move(text));
}

void Switch(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* p = panel.get()) p->SetActive(on);
}

std::string OrEmpty(const std::optional<std::string>& text) { return text ? *text : std::string(); }

} // namespace

void SceneManagerComponent::Start() {
    // Without a chosen level set there is nothing to play (the first scenes choose it).
    DeviceState* record = Device();
    if (!record) return;
    mMapType = record->MapType();
    // A malformed definition file ends the first frame here (the engine logs the error).
    LoadProject();
    mSpriteAnimations = engine::SpriteSheet::LoadAll("Sprite Sheets/characteranimations");

    HUDComponent* hud = HUD();
    ControlsComponent* controls = hud ? hud->Controls.get() : nullptr;
    if (controls) {
        if (engine::CanvasGroup* group = controls->Group.get())
            if (const SettingsState* settings = SettingsRecord()) group->alpha(settings->Transparency());
        engine::Ref<SceneManagerComponent> self(this);
        if (FixedJoystick* stick = controls->FixedJoystick.get()) {
            mJoystick = engine::Ref<Joystick>(stick);
            mJoystickHandler = stick->DirectionChanged.Subscribe([self](Joystick* sender, const DirectionChangedEventArgs& e) {
                if (SceneManagerComponent* controller = self.get()) controller->FixedJoystick_DirectionChanged(sender, e);
            });
        }
        if (GameButtonComponent* fire = controls->BtnFire.get()) {
            mFireButton = fire;
            mFireHandler = fire->PressedChanged.Subscribe(
                [self](GameButtonComponent* sender, const ButtonPressedChangedEventArgs& e) {
                    if (SceneManagerComponent* controller = self.get()) controller->BtnFire_PressedChanged(sender, e);
                });
        }
    }

    if (!record->CallFileExists()) return;
    if (auto bytes = record->CallLoad()) record->DeSerialize(*bytes);
    mLevelNumber = record->mLevel;
    mHeroType = FromInt<HeroTypes>(record->mCharacter);
    mHeroMovementTimer = -1;
    mAllDoorsOpen = false;
    if (mProject && mProject->NumberOfLevels < mLevelNumber) {
        EndGame(OutcomeCompleted);
        return;
    }
    if (HeroComponent* hero = Hero()) hero->DisableInput(true);
    CountersFromRecord();
    if (HUDComponent* shown = HUD())
        if (engine::Text* label = shown->LblLevel.get()) label->text(std::to_string(mLevelNumber));
    FillLevelDialog(Utilities::LevelDetail(ResourceNames::LevelFile(mMapType, mLevelNumber)), true);
    if (CanvasManagerComponent* canvas = CanvasManager())
        if (LevelDialogComponent* dialog = canvas->LevelDialog.get()) {
            Switch(dialog->PnlAdInitialisation, false);
            Switch(dialog->PnlAwards, false);
        }
    ShowLevelDialog();
}

void SceneManagerComponent::OnDestroy() {
    if (Joystick* stick = mJoystick.get()) stick->DirectionChanged.Unsubscribe(mJoystickHandler);
    if (GameButtonComponent* fire = mFireButton.get()) fire->PressedChanged.Unsubscribe(mFireHandler);
}

void SceneManagerComponent::FillLevelDialog(const std::optional<LevelDetails>& details, bool firstDialog) {
    CanvasManagerComponent* canvas = CanvasManager();
    LevelDialogComponent* dialog = canvas ? canvas->LevelDialog.get() : nullptr;
    if (!dialog) return;
    const LevelDetails d = details.value_or(LevelDetails{});
    SetText(dialog->LblTitle, "LEVEL:   " + OrEmpty(d.Title));
    const std::string designer = OrEmpty(d.Developer);
    // Every level dialog says whose level it is the same way.
    (void)firstDialog;
    SetText(dialog->LblDesigner, designer.empty() ? std::string() : "Designer: " + designer);
    // The HUD names the level the dialog offers, from the moment it is offered.
    if (HUDComponent* hud = HUD())
        if (engine::Text* label = hud->LblLevel.get()) label->text(std::to_string(mLevelNumber));
    SetText(dialog->LblDescription, OrEmpty(d.Description));
    SetText(dialog->LblSize, "Map Size: " + OrEmpty(d.MapWidth) + "x" + OrEmpty(d.MapHeight));
}

void SceneManagerComponent::ShowLevelDialog() {
    if (CanvasManagerComponent* canvas = CanvasManager()) {
        if (CanvasBackgroundComponent* background = canvas->CanvasBackground.get()) background->Show();
        if (LevelDialogComponent* dialog = canvas->LevelDialog.get()) dialog->Show();
    }
    Pause();
}

void SceneManagerComponent::Update() {
    if (CanvasManagerComponent* canvas = CanvasManager(); canvas && canvas->AnyDialogShown()) return;
    const float dt = engine::Time::deltaTime();
    mHeroMovementTimer -= dt;
    mHeroHealthTimer -= dt;
    if (Hero() && !mAllDoorsOpen && mHeroMovementTimer <= 0) {
        mAllDoorsOpen = true;
        OpenAllDoors();
        PlaySound("dooropen");
    }
    if (Hero() && engine::Time::timeScale() > 0 && mHeroHealthTimer <= 0) {
        if (HUDComponent* hud = HUD()) hud->Health(hud->Health() - 1);
        mHeroHealthTimer = HealthDrainSeconds;
    }
}

void SceneManagerComponent::ContinueToLevel() {
    if (mLevelNumber > 1) PlaySound("levelchange");
    try {
        LoadLevel(ResourceNames::LevelName(mLevelNumber));
    } catch (const std::exception& e) {
        // What was built before the fault stays; the level is played as far as it goes.
        engine::Debug::LogError(e.what());
    }
    if (CanvasManagerComponent* canvas = CanvasManager()) {
        if (LevelDialogComponent* dialog = canvas->LevelDialog.get()) dialog->Hide();
        if (CanvasBackgroundComponent* background = canvas->CanvasBackground.get()) background->Hide();
    }
    engine::Time::timeScale(mCurrentTimeScale);
    mAllDoorsOpen = false;
    mHeroMovementTimer = IdleSeconds;
    mHeroHealthTimer = HealthDrainSeconds;
    if (HeroComponent* hero = Hero()) {
        hero->DisableInput(false);
        // A shot still flying when the last level was cleared never hit anything and would never
        // give the shot back: every level starts with the hero free to fire.
        hero->CanFire();
        CameraToHero();
    }
}

void SceneManagerComponent::CameraToHero() {
    HeroComponent* hero = Hero();
    ManagersComponent* managers = mMangers.get();
    CameraManagerComponent* camera = managers ? managers->CameraManager.get() : nullptr;
    if (!hero || !camera) return;
    const engine::Vector3 at = hero->transform().position();
    camera->transform().position({at.x, at.y, camera->transform().position().z});
}

void SceneManagerComponent::ExitEntityHit(ExitComponent* exit) {
    HeroComponent* hero = Hero();
    if (!exit || !hero) return;
    // Already on its way out (two exits side by side can both be entered in one step): the level
    // it leaves for is chosen once.
    if (hero->DisableInput()) return;
    hero->DisableInput(true);
    PlaySound("exit");
    switch (exit->TileNumber()) {
    case 2:
        mNextLevel = 6;
        break;
    case 3:
        mNextLevel = 4;
        break;
    case 4:
        mNextLevel = 8;
        break;
    default:
        mNextLevel = static_cast<std::int16_t>(mLevelNumber + 1);
        mLevelNumber = static_cast<std::int16_t>(mLevelNumber + 1);
        break;
    }
    if (engine::Animator* animator = hero->Animator()) animator->SetTrigger("Exit");
}

void SceneManagerComponent::Hero_AnimationFinished(HeroComponent* hero, DirectionTypes) {
    if (!hero) return;
    hero->DisableInput(true);
    engine::SpriteRenderer* renderer = hero->Renderer();
    if (renderer) renderer->enabled(false);
    ClearLevel();
    mLevelNumber = mNextLevel;
    if (DeviceState* record = Device()) {
        record->Level(mLevelNumber);
        record->CallSave(record->ToBytes());
    }
    mHeroMovementTimer = IdleSeconds;
    mHeroHealthTimer = HealthDrainSeconds;
    mAllDoorsOpen = false;
    if (mProject && mProject->NumberOfLevels < mLevelNumber) {
        EndGame(OutcomeCompleted);
        return;
    }
    FillLevelDialog(Utilities::LevelDetail(ResourceNames::LevelFile(mMapType, mLevelNumber)), false);
    if (CanvasManagerComponent* canvas = CanvasManager())
        if (LevelDialogComponent* dialog = canvas->LevelDialog.get()) Switch(dialog->PnlAdInitialisation, false);
    ShowLevelDialog();
    if (renderer) renderer->enabled(true);
}

void SceneManagerComponent::Hero_Alive() {
    HeroComponent* hero = Hero();
    HUDComponent* hud = HUD();
    if (!hero || !hud || hud->Health() != 0 || mGameOver) return;
    engine::GameObject::Destroy(&hero->gameObject());
    mGameOver = true;
    ClearLevel();
    EndGame(OutcomeDied);
}

void SceneManagerComponent::EndGame(int outcome) {
    if (ProjectComponent* root = getProject()) {
        root->items().clear();
        root->items().emplace_back(outcome);
    }
    engine::SceneManager::LoadScene("GameOverScene");
}

void SceneManagerComponent::Pause() {
    mCurrentTimeScale = engine::Time::timeScale();
    engine::Time::timeScale(0);
}

void SceneManagerComponent::UnPause() { engine::Time::timeScale(mCurrentTimeScale); }

void SceneManagerComponent::DrawRect(engine::Rect rect, engine::Color color, float duration) const {
    engine::Debug::DrawLine({rect.xMin(), rect.yMin(), 0}, {rect.xMax(), rect.yMin(), 0}, color, duration);
    engine::Debug::DrawLine({rect.xMin(), rect.yMax(), 0}, {rect.xMax(), rect.yMax(), 0}, color, duration);
    engine::Debug::DrawLine({rect.xMin(), rect.yMin(), 0}, {rect.xMin(), rect.yMax(), 0}, color, duration);
    engine::Debug::DrawLine({rect.xMax(), rect.yMin(), 0}, {rect.xMax(), rect.yMax(), 0}, color, duration);
}

} // namespace Scenes::GameScene
