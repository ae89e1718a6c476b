#pragma once
// The level flow: the first frame, the two game timers (the health drain and the idle timer that
// opens every door), starting and completing a level, the exits and the level they lead to, the
// hero's death, pausing, and ending the game by loading "GameOverScene".
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/LevelDetails.h"
#include "data/Vocabulary.h"
#include "engine/core/Math.h"

namespace murkhold {
class ExitComponent;
class HeroComponent;
} // namespace murkhold

namespace Scenes::GameScene {

class HeroControl;
class Pickups;
struct GameContext;

// What the level flow leaves to the game scene controller: reading the level set and a level.
class LevelFlowHooks {
public:
    virtual ~LevelFlowHooks() = default;
    virtual bool LoadProject() = 0;
    virtual bool LoadLevel(std::string_view levelName) = 0;
};

class LevelFlow {
public:
    // Seconds between two points of health the hero loses.
    static constexpr float HealthDrainSeconds = 0.5f;
    // The outcome codes handed to "GameOverScene".
    static constexpr int OutcomeCompleted = 1;
    static constexpr int OutcomeDied = 2;

    // The doors open through `pickups`; `hero` takes the controls and the counters of the record.
    LevelFlow(GameContext& game, LevelFlowHooks& hooks, Pickups& pickups, HeroControl& hero)
        : mGame(game), mHooks(hooks), mPickups(pickups), mHeroControl(hero) {}

    // Before the first frame: loads the definitions and the progress record, wires the controls,
    // shows the first level dialog and pauses.
    void Start();
    // Each frame: the idle door opening and the health drain, unless a dialog is shown.
    void Update();
    // The level dialog's Play: builds the level, hides the dialog, lets time run again, starts both
    // timers and gives the hero its input (and its shot) back.
    void ContinueToLevel();
    // The hero entered an exit: input off, the next level by the exit's tile number (the level
    // set's exit table; an exit it does not name leads to the next level), the exit animation. A
    // hero already leaving (its input off) takes no second exit.
    void ExitEntityHit(murkhold::ExitComponent* exit);
    // The exit animation has ended: clears the level, saves the record with the new level number,
    // then shows the next level dialog (paused) or, past the last level, ends the game with 1.
    void Hero_AnimationFinished(murkhold::HeroComponent* hero);
    // Every layer of a level has been built: the HUD shows the level number.
    void LayersRead();
    // Room in the physics world for the contacts of every body that can move on the level (the
    // hero, the monsters there are and those its generators can still let out, shots), so that a
    // crowd gathering in play never grows the physics engine's memory; done when a level starts.
    void ReserveContacts();
    static constexpr int ContactsPerMover = 4;
    // After every change of the hero's health: at 0 the hero dies and the game ends with 2.
    void Hero_Alive();
    // Saves the time scale in mCurrentTimeScale and stops time; UnPause puts it back.
    void Pause();
    void UnPause();
    // The level dialog's labels from a level's details: the first dialog after the scene was loaded
    // shows "Designer: " before the designer's name, later ones the name alone.
    void FillLevelDialog(const std::optional<murkhold::LevelDetails>& details, bool firstDialog);

    std::int16_t NextLevel() const { return mNextLevel; }
    float HeroHealthTimer() const { return mHeroHealthTimer; }
    bool AllDoorsOpen() const { return mAllDoorsOpen; }
    bool GameOver() const { return mGameOver; }
    float CurrentTimeScale() const { return mCurrentTimeScale; }
    void CurrentTimeScale(float scale) { mCurrentTimeScale = scale; }

private:
    // The level dialog, shown with the dimming background; time stops.
    void ShowLevelDialog();
    // Ends the game: the outcome code for "GameOverScene", then the scene change.
    void EndGame(int outcome);
    // Points the camera at the hero at once (a new level starts where the camera is).
    void CameraToHero();

    GameContext& mGame;
    LevelFlowHooks& mHooks;
    Pickups& mPickups;
    HeroControl& mHeroControl;
    std::int16_t mNextLevel = 0;
    float mHeroHealthTimer = 0;
    bool mAllDoorsOpen = false;
    bool mGameOver = false;
    float mCurrentTimeScale = 1;
};

} // namespace Scenes::GameScene
