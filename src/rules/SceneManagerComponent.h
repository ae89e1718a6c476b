#pragma once
// The game scene controller: the one behaviour of the game scene that owns the game in progress.
// It holds the definitions of the chosen level set (with the level being played) and the number of
// that level, creates and holds the hero, runs the two game timers (the health drain and the idle
// timer that opens every door), pauses and resumes the game through the time scale, moves the game
// from level to level, saves the progress record when a level is completed and ends the game by
// loading "GameOverScene". The actors report to it when they touch something or when their health
// changes, and its rule operations decide what follows.
//
// Every object of the field is a child of the controller's scene object (named "Scene Manager"), so
// clearing a level destroys its children; the hero is the exception and lives from level to level.
//
// It is a facade over the subsystems, each handed the GameContext the controller owns (the
// field, the definitions, the hero and its HeroStats, the level number, the root's records, the
// GameScreen, the sound players and the camera that the scene's layout hands in through Wire):
//   LevelBuilder (src/world)  the field from the level's cells, the wall shadows, clearing
//   LevelFlow                 first frame, timers, level start and completion, exits, death, pausing
//   HeroControl               the hero: placing it, the controls, its shots and movement
//   Combat                    shots, rocks and blasts, generators and breakable walls at 0 health
//   Pickups                   pickups, keys and the door network, score markers
//   VideoAward                the rewarded video before a level
//   Spawning                  monsters on enemy cells and from generators
//   MonsterCombat             the monsters' shots, blows both ways, their deaths, shot potions
//   Potions                   a potion drunk from the HUD
//   Traps                     a trap's plates go and its tasks rewrite the maze
//   Teleporters               the hero moves beside another teleporter
// The actors report through ActorEvents; an entity's own OnHeroTouch / OnHealthChanged chooses
// the rule that answers it.
//
// A new subsystem takes a GameContext& (and adds to it what it shares) and plugs in through the
// virtual operations: AddMonster, GeneratorEntity, Hero_Melee, Projectile_EnemyHit,
// ShotPotion_Blast, Potion_Blast, AddProjectile, EntityHealthChanged, ClearMissiles and
// TrapOrTeleporter_Collision.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "actors/ActorEvents.h"
#include "data/LevelBuildHooks.h"
#include "data/LevelDetails.h"
#include "data/Project.h"
#include "data/Vocabulary.h"
#include "rules/GameSceneController.h"
#include "rules/GameScreen.h"
#include "rules/GameContext.h"
#include "rules/HeroStats.h"
#include "rules/Combat.h"
#include "rules/HeroControl.h"
#include "rules/LevelFlow.h"
#include "rules/MonsterCombat.h"
#include "rules/Pickups.h"
#include "rules/Potions.h"
#include "rules/Spawning.h"
#include "rules/Teleporters.h"
#include "rules/Traps.h"
#include "rules/VideoAward.h"
#include "session/SceneComponent.h"
#include "world/FieldContext.h"
#include "world/LevelBuilder.h"
#include "engine/run/Advertisement.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteSheet.h"
#include "engine/core/Event.h"
#include "rules/GameSceneController.h"

namespace engine {
class GameObject;
}

namespace murkhold {
class BreakableWallComponent;
class DetailComponent;
class DeviceState;
class DoorComponent;
class EntityComponent;
class ExitComponent;
class ExplosionComponent;
class GeneratorComponent;
class HeroComponent;
class ProjectileComponent;
class RockComponent;
class ScoreComponent;
class TreasureComponent;
struct ColliderNodeItem;
struct HeroNodeItem;
} // namespace murkhold

namespace Scenes::GameScene {

class ButtonPressedChangedEventArgs;
class ControlsComponent;
class DirectionChangedEventArgs;
class GameButtonComponent;
class HUDComponent;
class Joystick;

class AudioManagerComponent;
class CameraManagerComponent;

// It reaches the application root (the "Project" object that survives every scene change) through
// its base: the settings record, the progress record of the level set being played (which gives
// the map type, the hero and the level), the outcome handed to "GameOverScene", the music.

class SceneManagerComponent : public Scenes::SceneComponent,
                              public murkhold::LevelBuildHooks,
                              public GameSceneController,
                              public murkhold::ActorEvents,
                              public murkhold::FieldActors,
                              public CombatHooks,
                              public LevelFlowHooks {
public:
    using CellTypes = murkhold::CellTypes;
    using LayerItem = murkhold::LevelItem::LayerItem;
    using SpriteList = engine::SpriteSheet::SpriteList;

    // The object name the scene gives the controller.
    static constexpr std::string_view ObjectName = "Scene Manager";
    // Seconds without moving after which every door of the level opens.
    static constexpr float IdleSeconds = GameContext::IdleSeconds;
    // Seconds between two points of health the hero loses.
    static constexpr float HealthDrainSeconds = LevelFlow::HealthDrainSeconds;
    // The outcome codes handed to "GameOverScene".
    static constexpr int OutcomeCompleted = LevelFlow::OutcomeCompleted;
    static constexpr int OutcomeDied = LevelFlow::OutcomeDied;

    // Line-cast tests of the actors draw their lines in Debug mode.
    murkhold::ModeType Mode() const { return mGame.Mode; }
    void Mode(murkhold::ModeType value) { mGame.Mode = value; }
    // The hero chosen for this game (from the progress record).
    murkhold::HeroTypes HeroType() const { return mGame.HeroType; }
    void HeroType(murkhold::HeroTypes value) { mGame.HeroType = value; }
    // The hero; null before the first level is built and after the hero died.
    murkhold::HeroComponent* Hero() const;
    // The level set being played (from the progress record).
    murkhold::MapTypes MapType() const { return mGame.MapType; }
    void MapType(murkhold::MapTypes value) { mGame.MapType = value; }
    // The definitions of the level set, with the level being played as its Level; null before
    // LoadProject.
    murkhold::Project* GameProject() const { return mGame.Definitions.get(); }
    murkhold::LevelItem* Level() const { return mGame.Level(); }
    // The hero's counters.
    murkhold::HeroStats& Stats() override { return mGame.Stats; }
    murkhold::LevelBuilder& Builder() { return mBuilder; }

    // What the scene's layout hands in: the interface, the sound players and the camera follower.
    // Any of them may be null (a scene without interface, sound or camera).
    void Wire(GameScreen* screen, AudioManagerComponent* audio, CameraManagerComponent* camera);
    // The interface handed in; null when there is none or it is gone.
    GameScreen* Screen() const { return mGame.Screen(); }

    std::int16_t LevelNumber() const { return mGame.LevelNumber; }
    std::int16_t NextLevel() const { return mFlow.NextLevel(); }
    float HeroMovementTimer() const { return mGame.HeroMovementTimer; }
    float HeroHealthTimer() const { return mFlow.HeroHealthTimer(); }
    bool AllDoorsOpen() const { return mFlow.AllDoorsOpen(); }
    bool GameOver() const { return mFlow.GameOver(); }
    engine::Vector3 HeroOldPosition() const { return mGame.HeroOldPosition; }
    // Every sprite of "Sprite Sheets/characteranimations", loaded before the first frame.
    const SpriteList& SpriteAnimations() const { return mGame.SpriteAnimations; }

    // The creation hook: the base's (which finds the application root); level 0, hero type None,
    // mode Run, idle timer stopped; the counters write into the root's progress record.
    void Awake() override;
    // Handed to LevelFlow: before the first frame, and each frame.
    void Start() override { mFlow.Start(); }
    void Update() override { mFlow.Update(); }
    // Takes the controls' handlers away again.
    void OnDestroy() override;

    // Reads the project file of MapType and the definition files into the controller's project.
    // A malformed file throws DataFormatError; false when no project could be made.
    bool LoadProject() override;
    // Reads "Levels/<map type>/<levelName>", building each layer as soon as it is read, then its
    // traps, then the wall shadows. Needs LoadProject first (false otherwise). A malformed level
    // throws DataFormatError after building the layers read so far.
    bool LoadLevel(std::string_view levelName) override;

    // ---- Level flow ---------------------------------------------------------------------------

    // Handed to LevelFlow.
    void ContinueToLevel() override { mFlow.ContinueToLevel(); }
    void ExitEntityHit(murkhold::ExitComponent* exit) override { mFlow.ExitEntityHit(exit); }
    void Hero_AnimationFinished(murkhold::HeroComponent* hero, murkhold::DirectionTypes) override {
        mFlow.Hero_AnimationFinished(hero);
    }
    void Hero_Alive() { mFlow.Hero_Alive(); }
    void Pause() { mFlow.Pause(); }
    void UnPause() { mFlow.UnPause(); }
    void FillLevelDialog(const std::optional<murkhold::LevelDetails>& details, bool firstDialog) {
        mFlow.FillLevelDialog(details, firstDialog);
    }
    // Draws a rectangle's four edges as debug lines for `duration` seconds.
    void DrawRect(engine::Rect rect, engine::Color color, float duration) const;

    // What the interface reads and writes through the controller.
    murkhold::ProgressState* ProgressRecord() override;
    murkhold::SettingsState* SettingsRecord() override;
    engine::AudioSource* MusicSource() override;
    float CurrentTimeScale() const override { return mFlow.CurrentTimeScale(); }
    void CurrentTimeScale(float scale) override { mFlow.CurrentTimeScale(scale); }
    // The progress record of the application root; null without a root or a record.
    murkhold::DeviceState* Device() const;

    // Plays "SoundFX/" + clip at volume 1 through the audio manager, when sound is on.
    void PlaySound(std::string_view clipName);

    // ---- Hero control -------------------------------------------------------------------------

    // Handed to HeroControl.
    void Hero_Define(murkhold::HeroTypes heroType, engine::Vector3 location) override {
        mHeroControl.Hero_Define(heroType, location);
    }
    void FixedJoystick_DirectionChanged(Joystick* sender, const DirectionChangedEventArgs& e) {
        mHeroControl.FixedJoystick_DirectionChanged(sender, e);
    }
    void BtnFire_PressedChanged(GameButtonComponent* sender, const ButtonPressedChangedEventArgs& e) {
        mHeroControl.BtnFire_PressedChanged(sender, e);
    }
    // A shot: the hero's go to HeroControl, the monsters' (and the lobbers' rocks) to MonsterCombat.
    void AddProjectile(engine::Behaviour* sender, murkhold::DirectionTypes direction) override;
    void Hero_MovementChanged() override { mHeroControl.Hero_MovementChanged(); }
    // The hero touches a monster: the monster loses the hero's melee strength.
    void Hero_Melee(murkhold::EntityComponent* entity) override { mMonsterCombat.HeroMelee(entity); }
    // A monster touching the hero lands a blow.
    void Monster_Melee(murkhold::MonsterComponent* monster) override;
    // A monster's health changed: at 0 it dies.
    void MonsterEntityHealthChanged(murkhold::MonsterComponent* monster) override;
    // What the monsters watch.
    engine::GameObject* HeroObject() override;
    CameraManagerComponent* CameraFollower() override { return mGame.Camera.get(); }
    static engine::Vector3 DirectionToVector(murkhold::DirectionTypes direction, bool swap) {
        return HeroControl::DirectionToVector(direction, swap);
    }
    static murkhold::DirectionTypes SimplifyDirection(murkhold::DirectionTypes direction) {
        return HeroControl::SimplifyDirection(direction);
    }

    // ---- Combat -------------------------------------------------------------------------------

    // Handed to Combat.
    void Projectile_Collision(murkhold::ProjectileComponent* projectile, engine::GameObject* other) override {
        mCombat.Projectile_Collision(projectile, other);
    }
    void Explosion_Collision(murkhold::ExplosionComponent* explosion) override {
        mCombat.Explosion_Collision(explosion);
    }
    void Rock_Animation(murkhold::RockComponent* rock, float value) override { mCombat.Rock_Animation(rock, value); }
    void Rock_MovementFinished(murkhold::RockComponent* rock) override { mCombat.Rock_MovementFinished(rock); }
    void AddExplosion(engine::Vector3 position) { mCombat.AddExplosion(position); }
    void GeneratorEntityHealthChanged(murkhold::GeneratorComponent* generator) override {
        mCombat.GeneratorEntityHealthChanged(generator);
    }
    void BreakableWallEntityHealthChanged(murkhold::BreakableWallComponent* wall) override {
        mCombat.BreakableWallEntityHealthChanged(wall);
    }
    void DeleteStaticObject(murkhold::DetailComponent* detail) { mCombat.DeleteStaticObject(detail); }
    engine::Rect BlastRadius(engine::Vector3 position, float tileSize) const {
        return mCombat.BlastRadius(position, tileSize);
    }
    static engine::Rect BlastRect(engine::Vector3 position, float tileSize, float pixelWidth, float pixelHeight) {
        return Combat::BlastRect(position, tileSize, pixelWidth, pixelHeight);
    }

    // The hero reached an entity: the entity's own reaction (OnHeroTouch) chooses the rule.
    void EntityHit(murkhold::EntityComponent* entity) override;
    // An entity's health changed: the entity's own reaction (OnHealthChanged) chooses the rule.
    void EntityHealthChanged(murkhold::EntityComponent* entity) override;

    // A shot met a body tagged "Enemy"; true when the shot flies on (handed to MonsterCombat).
    bool Projectile_EnemyHit(murkhold::ProjectileComponent& projectile, engine::GameObject& other) override;
    // What a shot blue potion does to the monsters within `reach` of it inside `area`.
    void ShotPotion_Blast(engine::Vector3 potion, engine::Rect area, float reach) override;
    // A potion drunk from the HUD.
    void Potion_Blast(HUDComponent& hud) override;

    // ---- Pickups, doors and score -------------------------------------------------------------

    // Handed to Pickups.
    void TreasureEntityHit(murkhold::TreasureComponent* pickup) override { mPickups.TreasureEntityHit(pickup); }
    void DoorEntityHit(murkhold::DoorComponent* door) override { mPickups.DoorEntityHit(door); }
    void DeleteDoor(murkhold::DoorTypes t, engine::GameObject* start) { mPickups.DeleteDoor(t, start); }
    void OpenAllDoors() override { mPickups.OpenAllDoors(); }
    void AddScore(engine::Vector3 position, std::int32_t number, float seconds) {
        mPickups.AddScore(position, number, seconds);
    }
    void ScoreEntityHit(murkhold::ScoreComponent* marker) override { mPickups.ScoreEntityHit(marker); }

    // ---- The rewarded video -------------------------------------------------------------------

    // Handed to VideoAward.
    void WatchVideo() override { mVideo.WatchVideo(); }
    void AdvertisementCallBack(engine::Advertisement::ShowResult result) { mVideo.AdvertisementCallBack(result); }

    // ---- Level builder ------------------------------------------------------------------------

    // The level reader's hooks, handed to the level builder.
    void DefineEntities(murkhold::LevelItem& level, LayerItem& layer) override { mBuilder.DefineEntities(level, layer); }
    void AddShadows(murkhold::LevelItem& level) override { mBuilder.AddShadows(level); }
    // Destroys the rocks, projectiles and explosions, then every object of the field. The hero is
    // no child and survives.
    void ClearLevel() override { mBuilder.ClearLevel(); }

    // ---- Actors of the level ------------------------------------------------------------------

    // A monster on an enemy cell or from a generator.
    void AddMonster(murkhold::MonsterTypes monsterType, engine::Vector3 position,
                    murkhold::DirectionTypes direction, murkhold::GeneratorComponent* generator, std::int32_t level,
                    std::int32_t cellId) override;
    // Destroys every rock, projectile and explosion (ClearLevel runs it first).
    void ClearMissiles() override;
    // Shows the level number once a level's layers are built.
    void LayersRead(murkhold::LevelItem& level) override;

    // ---- Reports from the entities ------------------------------------------------------------

    // `sender` is the TrapComponent (handed to Traps) or the TeleporterComponent (to Teleporters).
    void TrapOrTeleporter_Collision(engine::Behaviour* sender) override;
    Teleporters& TeleporterRules() { return mTeleporters; }
    // A generator whose countdown has run out.
    void GeneratorEntity(murkhold::GeneratorComponent* generator) override;
    // The generator object of that name, or null.
    engine::GameObject* FindGenerator(std::string_view name) const { return Spawning::FindGenerator(name); }
    // The generator's picture for its level, from "Sprite Sheets/items": Cell(36 - level) for a
    // ghost generator, Cell(39 - level) for the others; no sprite when the sheet lacks it.
    void GeneratorLevelChanged(murkhold::GeneratorComponent* generator) override;

    const char* TypeName() const override { return "SceneManagerComponent"; }

private:
    void CountersFromRecord() override { mHeroControl.CountersFromRecord(); }
    void WireControls(ControlsComponent& controls) override;

    GameContext mGame;
    murkhold::LevelBuilder mBuilder{mGame};
    Pickups mPickups{mGame};
    Spawning mSpawning{mGame};
    MonsterCombat mMonsterCombat{mGame, mPickups};
    Potions mPotions{mGame};
    Traps mTraps{mGame};
    Teleporters mTeleporters{mGame};
    Combat mCombat{mGame, *this};
    VideoAward mVideo{mGame, *this};
    HeroControl mHeroControl{mGame};
    LevelFlow mFlow{mGame, *this};

    // The controls' handlers, removed again when the controller goes.
    engine::Ref<Joystick> mJoystick;
    engine::Ref<GameButtonComponent> mFireButton;
    std::uint64_t mJoystickHandler = 0;
    std::uint64_t mFireHandler = 0;
};

} // namespace Scenes::GameScene
