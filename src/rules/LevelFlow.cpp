/*
 * Runs the game as a cycle of levels. Start reads the progress record and offers a level in a
 * paused dialog; ContinueToLevel builds it, lets time run and sets both timers, which Update
 * counts down while no dialog is shown. ExitEntityHit chooses the next level and triggers the exit
 * animation, and Hero_AnimationFinished then clears the field, saves and offers the chosen level,
 * which leads back to ContinueToLevel. EndGame breaks the cycle, reached from the two completion
 * checks or from Hero_Alive. mNextLevel carries the choice from the exit to the end of the
 * animation.
 */
#include "rules/LevelFlow.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/ExitComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/HeroComponent.h"
#include "actors/MonsterComponent.h"
#include "audio/AudioManagerComponent.h"
#include "camera/CameraManagerComponent.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "input/ControlsComponent.h"
#include "input/FixedJoystick.h"
#include "input/GameButtonComponent.h"
#include "persistence/DeviceState.h"
#include "persistence/SettingsState.h"
#include "rules/Counters.h"
#include "rules/GameContext.h"
#include "rules/HeroControl.h"
#include "rules/LevelSounds.h"
#include "rules/Pickups.h"
#include "rules/PlayChecks.h"
#include "session/ProjectComponent.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

std::string OrEmpty(const std::optional<std::string>& text) { return text ? *text : std::string(); }

} // namespace

void LevelFlow::Start() {
    // Without a chosen level set there is nothing to play (the first scenes choose it).
    DeviceState* record = mGame.Device();
    if (!record) return;
    mGame.MapType = record->MapType();
    // Each level set plays its own tune; the menu brings its own back.
    if (ProjectComponent* root = mGame.Root.get()) root->PlayMusic(ResourceNames::Music(mGame.MapType));
    // A malformed definition file ends the first frame here (the engine logs the error).
    mHooks.LoadProject();
    mGame.SpriteAnimations = engine::SpriteSheet::LoadAll("Sprite Sheets/characteranimations");

    GameScreen* screen = mGame.Screen();
    ControlsComponent* controls = screen ? screen->OnScreenControls() : nullptr;
    // Wired before the record is checked, so the controls are connected even when one of the
    // returns below ends Start early.
    if (controls) {
        if (engine::CanvasGroup* group = controls->Group.get())
            if (const SettingsState* settings = mGame.Settings()) group->alpha(settings->Transparency());
        mHeroControl.WireControls(*controls);
    }

    // The level number and the hero's kind come from the record, so without a readable one Start
    // ends here, before any dialog or pause.
    if (!record->CallFileExists()) return;
    if (!PlayChecks::ReadRecord(*record)) return;
    mGame.LevelNumber = record->mLevel;
    mGame.HeroType = FromInt<HeroTypes>(record->mCharacter);
    mGame.HeroMovementTimer = -1;
    mAllDoorsOpen = false;
    // Clearing the last level saves a number past the end of the set: with 10 levels the record
    // can hold 11, and 10 < 11 ends the game as completed instead of looking for an eleventh level
    // file.
    if (mGame.Definitions && mGame.Definitions->NumberOfLevels < mGame.LevelNumber) {
        EndGame(OutcomeCompleted);
        return;
    }
    if (!PlayChecks::LevelFileThere(mGame.MapType, mGame.LevelNumber)) return;
    // Input stays off until ContinueToLevel turns it on again.
    if (HeroComponent* hero = mGame.Hero()) hero->DisableInput(true);
    mHeroControl.CountersFromRecord();
    if (GameScreen* shown = mGame.Screen()) shown->LevelNumber(mGame.LevelNumber);
    FillLevelDialog(Utilities::LevelDetail(ResourceNames::LevelFile(mGame.MapType, mGame.LevelNumber)), true);
    if (GameScreen* shown = mGame.Screen()) {
        shown->VideoPreparationPanel(false);
        shown->AwardsPanel(false);
    }
    ShowLevelDialog();
}

void LevelFlow::LayersRead() {
    if (GameScreen* screen = mGame.Screen()) screen->LevelNumber(mGame.LevelNumber);
}

// Missing details fall back to a default LevelDetails, and OrEmpty turns each absent field into
// empty text. Without width and height the last label therefore reads "Map Size: x", while the
// designer's label is left blank as a whole.
void LevelFlow::FillLevelDialog(const std::optional<LevelDetails>& details, bool firstDialog) {
    GameScreen* screen = mGame.Screen();
    if (!screen) return;
    const LevelDetails d = details.value_or(LevelDetails{});
    const std::string designer = OrEmpty(d.Developer);
    // Every level dialog says whose level it is the same way.
    (void)firstDialog;
    screen->LevelDialogText(
        "LEVEL:   " + OrEmpty(d.Title), designer.empty() ? std::string() : "Designer: " + designer,
        OrEmpty(d.Description), "Map Size: " + OrEmpty(d.MapWidth) + "x" + OrEmpty(d.MapHeight));
    // The HUD names the level the dialog offers, from the moment it is offered.
    screen->LevelNumber(mGame.LevelNumber);
}

// Pairs with ContinueToLevel, which hides the dialog and restores the time scale that Pause saves
// here.
void LevelFlow::ShowLevelDialog() {
    if (GameScreen* screen = mGame.Screen()) screen->ShowLevelDialog();
    Pause();
}

void LevelFlow::Update() {
    // Returning before the subtractions freezes both timers, so reading a dialog costs neither
    // health nor idle time.
    if (GameScreen* screen = mGame.Screen(); screen && screen->AnyDialogShown()) return;
    const float dt = engine::Time::deltaTime();
    mGame.HeroMovementTimer -= dt;
    mHeroHealthTimer -= dt;
    // The idle timer keeps falling below 0 after it runs out; mAllDoorsOpen is what makes the
    // doors and their sound happen once per level.
    if (mGame.Hero() && !mAllDoorsOpen && mGame.HeroMovementTimer <= 0) {
        mAllDoorsOpen = true;
        mPickups.OpenAllDoors();
        mGame.PlaySound(LevelSounds::DoorOpen);
    }
    // The timer restarts from the full interval and drops any overshoot, so a frame takes at most
    // one point. With frames of 0.2 s it goes 0.5, 0.3, 0.1, -0.1: the point is lost after 0.6 s,
    // and the count begins again at 0.5.
    if (mGame.Hero() && engine::Time::timeScale() > 0 && mHeroHealthTimer <= 0) {
        mGame.Stats.Health(AddClamped(mGame.Stats.Health(), -1));
        mHeroHealthTimer = HealthDrainSeconds;
    }
}

void LevelFlow::ContinueToLevel() {
    // Every effect the level can play is in memory before it starts.
    if (AudioManagerComponent* audio = mGame.Audio.get())
        audio->Preload(LevelSounds::Clips(mGame.Definitions.get(), mGame.HeroType));
    if (mGame.LevelNumber > 1) mGame.PlaySound(LevelSounds::LevelChange);
    try {
        mHooks.LoadLevel(ResourceNames::LevelName(mGame.LevelNumber));
    } catch (const std::exception& e) {
        // What was built before the fault stays; the level is played as far as it goes.
        engine::Debug::LogError(e.what());
    }
    // Has to follow LoadLevel, because the count is taken from the monsters and generators that
    // now exist.
    ReserveContacts();
    if (GameScreen* screen = mGame.Screen()) screen->HideLevelDialog();
    // Puts back the scale that Pause saved when the dialog opened.
    engine::Time::timeScale(mCurrentTimeScale);
    mAllDoorsOpen = false;
    mGame.HeroMovementTimer = GameContext::IdleSeconds;
    mHeroHealthTimer = HealthDrainSeconds;
    if (HeroComponent* hero = mGame.Hero()) {
        hero->DisableInput(false);
        // A shot still flying when the last level was cleared never hit anything and would never
        // give the shot back: every level starts with the hero free to fire.
        hero->CanFire();
        CameraToHero();
    }
}

void LevelFlow::ReserveContacts() {
    // A few shots in flight besides the hero.
    constexpr int kShots = 16;
    // With 20 monsters and one generator at 4 of 10, movers is 1 + 16 + 20 + 6 = 43, which asks
    // for 43 x 4 = 172 contacts. A generator holding more than its maximum adds 0 rather than
    // lowering the sum.
    long movers = 1 + kShots + static_cast<long>(MonsterComponent::InstanceCount());
    for (const GeneratorComponent* generator : engine::GameObject::FindObjectsOfType<GeneratorComponent>())
        movers += std::max(0, generator->Max() - generator->Count());
    // Capped while still a long, before the narrowing to int.
    const long contacts = std::min<long>(movers * ContactsPerMover, engine::PhysicsWorld::kMostContacts);
    engine::Engine::Current().physics().ReserveContacts(static_cast<int>(contacts));
}

void LevelFlow::CameraToHero() {
    HeroComponent* hero = mGame.Hero();
    CameraManagerComponent* camera = mGame.Camera.get();
    if (!hero || !camera) return;
    const engine::Vector3 at = hero->transform().position();
    // Only x and y follow the hero; the camera keeps its own depth.
    camera->transform().position({at.x, at.y, camera->transform().position().z});
}

void LevelFlow::ExitEntityHit(ExitComponent* exit) {
    HeroComponent* hero = mGame.Hero();
    if (!exit || !hero) return;
    // Already on its way out (two exits side by side can both be entered in one step): the level
    // it leaves for is chosen once.
    if (hero->DisableInput()) return;
    hero->DisableInput(true);
    mGame.PlaySound(LevelSounds::Exit);
    const std::optional<std::int16_t> jump =
        mGame.Definitions ? mGame.Definitions->Exits.LevelFor(exit->TileNumber()) : std::nullopt;
    // A jump leaves mGame.LevelNumber alone until Hero_AnimationFinished copies mNextLevel into
    // it. Without one both move on together: leaving level 4 sets both to 5.
    if (jump) {
        mNextLevel = *jump;
    } else {
        mNextLevel = static_cast<std::int16_t>(mGame.LevelNumber + 1);
        mGame.LevelNumber = static_cast<std::int16_t>(mGame.LevelNumber + 1);
    }
    if (engine::Animator* animator = hero->Animator()) animator->SetTrigger("Exit");
}

void LevelFlow::Hero_AnimationFinished(HeroComponent* hero) {
    if (!hero) return;
    hero->DisableInput(true);
    // The hero is hidden while the level is torn down and shown again once the next dialog is up.
    // The pointer is used on both sides of ClearLevel, so ClearLevel must leave the hero object in
    // place.
    engine::SpriteRenderer* renderer = hero->Renderer();
    if (renderer) renderer->enabled(false);
    if (mGame.Builder) mGame.Builder->ClearLevel();
    mGame.LevelNumber = mNextLevel;
    // Saved before the completion check and the dialog, so the record already names the new level
    // if play stops there; Start reads it back from the same record.
    if (DeviceState* record = mGame.Device()) {
        record->Level(mGame.LevelNumber);
        record->CallSave(record->ToBytes());
    }
    mGame.HeroMovementTimer = GameContext::IdleSeconds;
    mHeroHealthTimer = HealthDrainSeconds;
    mAllDoorsOpen = false;
    // The same test as in Start, made here on the number just saved.
    if (mGame.Definitions && mGame.Definitions->NumberOfLevels < mGame.LevelNumber) {
        EndGame(OutcomeCompleted);
        return;
    }
    if (!PlayChecks::LevelFileThere(mGame.MapType, mGame.LevelNumber)) return;
    FillLevelDialog(Utilities::LevelDetail(ResourceNames::LevelFile(mGame.MapType, mGame.LevelNumber)),
                    false);
    if (GameScreen* screen = mGame.Screen()) screen->VideoPreparationPanel(false);
    ShowLevelDialog();
    if (renderer) renderer->enabled(true);
}

void LevelFlow::Hero_Alive() {
    HeroComponent* hero = mGame.Hero();
    // mGameOver lets the death run once, however often health is reported as 0 afterwards.
    if (!hero || mGame.Stats.Health() != 0 || mGameOver) return;
    engine::GameObject::Destroy(&hero->gameObject());
    mGameOver = true;
    if (mGame.Builder) mGame.Builder->ClearLevel();
    EndGame(OutcomeDied);
}

void LevelFlow::EndGame(int outcome) {
    // Earlier items are cleared first, so the outcome code is the only one in the list when the
    // scene change is requested.
    if (ProjectComponent* root = mGame.Root.get()) {
        root->items().clear();
        root->items().emplace_back(outcome);
    }
    engine::SceneManager::LoadScene("GameOverScene");
}

// Calls must not be nested: a second Pause while time is stopped would save 0, and UnPause would
// then restore 0.
void LevelFlow::Pause() {
    mCurrentTimeScale = engine::Time::timeScale();
    engine::Time::timeScale(0);
}

void LevelFlow::UnPause() { engine::Time::timeScale(mCurrentTimeScale); }

} // namespace Scenes::GameScene
