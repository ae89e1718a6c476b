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
// Where the operations live:
//   src/rules/SceneManagerComponent.cpp  creation, loading, the generator picture
//   src/rules/LevelFlow.cpp              first frame, timers, level start and completion, death,
//                                        pausing, the records of the application root
//   src/rules/HeroRules.cpp              the hero: placing it, the controls, shots, melee
//   src/rules/CombatRules.cpp            shots, rocks and blasts, health changes, the dispatcher of
//                                        what the hero reaches
//   src/rules/PickupRules.cpp            pickups, keys and doors, score markers
//   src/rules/VideoAward.cpp             the rewarded video before a level
//   src/world/LevelBuilder.cpp           the level builder (DefineEntities, the Add... role
//                                        operations, DefineEntity, FindSprite, AddShadow, ClearLevel,
//                                        IsTileEmpty)
//   src/world/ShadowPlacement.cpp        the wall shadows (AddShadows, FindTileNumber, IsEmptyTile)
//
// The monsters come with the work on generators, monsters and traps. Their share of the rules plugs
// in through the virtual operations marked "monsters" below: placing them (AddMonster, released by
// GeneratorEntity), their shots (the monster branch of AddProjectile and Projectile_EnemyHit), melee
// (Hero_Melee), their deaths (EntityHealthChanged of a monster), the blasts of potions
// (ShotPotion_Blast, Potion_Blast), and traps and teleporters (TrapOrTeleporter_Collision).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/SceneComponent.h"
#include "data/LevelBuildHooks.h"
#include "data/LevelDetails.h"
#include "data/Project.h"
#include "data/Vocabulary.h"
#include "engine/run/Advertisement.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteSheet.h"
#include "engine/core/Event.h"
#include "ui/GameSceneController.h"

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
class TresureComponent;
struct ColliderNodeItem;
struct HeroNodeItem;
} // namespace murkhold

namespace Scenes::GameScene {

class ButtonPressedChangedEventArgs;
class CanvasManagerComponent;
class DirectionChangedEventArgs;
class GameButtonComponent;
class HUDComponent;
class Joystick;
class ManagersComponent;

// It reaches the application root (the "Project" object that survives every scene change) through
// its base: the settings record, the progress record of the level set being played (which gives
// the map type, the hero and the level), the outcome handed to "GameOverScene", the music.
class SceneManagerComponent : public Scenes::SceneComponent,
                              public murkhold::LevelBuildHooks,
                              public GameSceneController {
public:
    using CellTypes = murkhold::CellTypes;
    using LayerItem = murkhold::LevelItem::LayerItem;
    using SpriteList = engine::SpriteSheet::SpriteList;

    // The object name the scene gives the controller; monsters find it by this name.
    static constexpr std::string_view ObjectName = "Scene Manager";
    // Seconds without moving after which every door of the level opens.
    static constexpr float IdleSeconds = 30;
    // Seconds between two points of health the hero loses.
    static constexpr float HealthDrainSeconds = 0.5f;
    // Health a video watched to the end gives.
    static constexpr std::int32_t VideoAward = 1000;
    // The outcome codes handed to "GameOverScene".
    static constexpr int OutcomeCompleted = 1;
    static constexpr int OutcomeDied = 2;

    // Line-cast tests of the actors draw their lines in Debug mode.
    murkhold::ModeType Mode() const { return mMode; }
    void Mode(murkhold::ModeType value) { mMode = value; }
    // The hero chosen for this game (from the progress record).
    murkhold::HeroTypes HeroType() const { return mHeroType; }
    void HeroType(murkhold::HeroTypes value) { mHeroType = value; }
    // The hero; null before the first level is built and after the hero died.
    murkhold::HeroComponent* Hero() const;
    // The level set being played (from the progress record).
    murkhold::MapTypes MapType() const { return mMapType; }
    void MapType(murkhold::MapTypes value) { mMapType = value; }
    // The definitions of the level set, with the level being played as its Level; null before
    // LoadProject.
    murkhold::Project* GameProject() const { return mProject.get(); }
    murkhold::LevelItem* Level() const { return mProject ? mProject->Level.get() : nullptr; }
    ManagersComponent* Managers() const { return mMangers.get(); }
    // The HUD reached through the wiring object; null when the scene has none.
    HUDComponent* HUD() const;
    CanvasManagerComponent* CanvasManager() const;

    std::int16_t LevelNumber() const { return mLevelNumber; }
    std::int16_t NextLevel() const { return mNextLevel; }
    float HeroMovementTimer() const { return mHeroMovementTimer; }
    float HeroHealthTimer() const { return mHeroHealthTimer; }
    bool AllDoorsOpen() const { return mAllDoorsOpen; }
    bool GameOver() const { return mGameOver; }
    engine::Vector3 HeroOldPosition() const { return mHeroOldPosition; }
    // Every sprite of "Sprite Sheets/characteranimations", loaded before the first frame.
    const SpriteList& SpriteAnimations() const { return mSpriteAnimations; }

    // The creation hook: the base's (which finds the application root), then the scene's wiring
    // object; level 0, hero type None, mode Run, idle timer stopped.
    void Awake() override;
    // Before the first frame: loads the definitions and the progress record, wires the controls,
    // shows the first level dialog and pauses.
    void Start() override;
    // Each frame: the idle door opening and the health drain, unless a dialog is shown.
    void Update() override;
    void OnDestroy() override;

    // Reads the project file of MapType and the definition files into the controller's project.
    // A malformed file throws DataFormatError; false when no project could be made.
    bool LoadProject();
    // Reads "Levels/<map type>/<levelName>", building each layer as soon as it is read, then its
    // traps, then the wall shadows. Needs LoadProject first (false otherwise). A malformed level
    // throws DataFormatError after building the layers read so far.
    bool LoadLevel(std::string_view levelName);

    // ---- Level flow ---------------------------------------------------------------------------

    // The level dialog's Play: builds level mLevelNumber, hides the dialog, lets time run again,
    // starts both timers and gives the hero its input (and its shot) back.
    void ContinueToLevel() override;
    // The hero entered an exit: input off, the next level by the exit's tile number, the exit
    // animation. Tile 2 leads to level 6, 3 to level 4, 4 to level 8, any other to the next one.
    // A hero already leaving (its input off) takes no second exit.
    void ExitEntityHit(murkhold::ExitComponent* exit);
    // The exit animation has ended: clears the level, saves the record with the new level number,
    // then shows the next level dialog (paused) or, past the last level, ends the game with 1.
    void Hero_AnimationFinished(murkhold::HeroComponent* hero, murkhold::DirectionTypes direction);
    // After every change of the HUD's health: at 0 the hero dies and the game ends with 2.
    void Hero_Alive() override;
    // Saves the time scale in mCurrentTimeScale and stops time; UnPause puts it back.
    void Pause();
    void UnPause();
    // Draws a rectangle's four edges as debug lines for `duration` seconds.
    void DrawRect(engine::Rect rect, engine::Color color, float duration) const;

    // The level dialog's labels from a level's details: the first dialog after the scene was loaded
    // shows "Designer: " before the designer's name, later ones the name alone.
    void FillLevelDialog(const std::optional<murkhold::LevelDetails>& details, bool firstDialog);

    // What the interface reads and writes through the controller.
    murkhold::ProgressState* ProgressRecord() override;
    murkhold::SettingsState* SettingsRecord() override;
    engine::AudioSource* MusicSource() override;
    float CurrentTimeScale() const override { return mCurrentTimeScale; }
    void CurrentTimeScale(float scale) override { mCurrentTimeScale = scale; }
    // The progress record of the application root; null without a root or a record.
    murkhold::DeviceState* Device() const;

    // Plays "SoundFX/" + clip at volume 1 through the audio manager, when sound is on.
    void PlaySound(std::string_view clipName);

    // ---- Hero control -------------------------------------------------------------------------

    // Creates the hero (named "Hero" + its type in lower case) from its template and definition on
    // the first level of the scene, with the counters of the progress record; on later levels only
    // moves it to the location.
    virtual void Hero_Define(murkhold::HeroTypes heroType, engine::Vector3 location);
    // The joystick: the anchor nearest to the knob gives the hero's direction; on release the hero
    // stops facing the same way.
    void FixedJoystick_DirectionChanged(Joystick* sender, const DirectionChangedEventArgs& e);
    // The fire button: the hero fires while it is held.
    void BtnFire_PressedChanged(GameButtonComponent* sender, const ButtonPressedChangedEventArgs& e);
    // A shot of the hero (monsters: the monster work adds theirs).
    virtual void AddProjectile(engine::Behaviour* sender, murkhold::DirectionTypes direction);
    // The hero moved in this physics step: the idle timer starts again.
    void Hero_MovementChanged();
    // The hero touches a monster (monsters).
    virtual void Hero_Melee(murkhold::EntityComponent* entity);
    // The first collider definition of the hero's shot for the direction, or null.
    static const murkhold::ColliderNodeItem* FindHeroBullet(const murkhold::HeroNodeItem& hero,
                                                            murkhold::DirectionTypes direction);
    // The unit step of a direction; with `swap` north and south count grid rows (y grows downwards).
    static engine::Vector3 DirectionToVector(murkhold::DirectionTypes direction, bool swap);
    // The eight directions folded onto four (diagonals onto east and west).
    static murkhold::DirectionTypes SimplifyDirection(murkhold::DirectionTypes direction);

    // ---- Combat -------------------------------------------------------------------------------

    // A body entered a shot's trigger area.
    void Projectile_Collision(murkhold::ProjectileComponent* projectile, engine::GameObject* other);
    // The hero entered a rock's blast: it takes the blast's damage once.
    void Explosion_Collision(murkhold::ExplosionComponent* explosion);
    // A rock passed a mark of its flight: its picture for 85, 90, 95 and 99 percent.
    void Rock_Animation(murkhold::RockComponent* rock, float value);
    // A rock landed: it becomes a blast that hurts the hero.
    void Rock_MovementFinished(murkhold::RockComponent* rock);
    // A burst of stone debris ("Object Explosion") at the position.
    void AddEplosion(engine::Vector3 position);
    // The hero reached a pickup, door, exit or score marker (by exact class).
    virtual void EntityHit(murkhold::EntityComponent* entity);
    // An entity's health changed (by exact class): generators weaken and go, broken walls go.
    virtual void EntityHealthChanged(murkhold::EntityComponent* entity);
    void BreakableWallEntityHealthChanged(murkhold::BreakableWallComponent* wall);
    // Removes the plain wall at (row, column) of the second level layer, if there is one.
    void DeleteConnectingBreakableWall(std::int32_t row, std::int32_t column);
    // Destroys the object of the detail's level cell and clears the cell.
    void DeleteStaticObject(murkhold::DetailComponent* detail);
    // The block of tiles a shot blue potion reaches around a position (left, top, width, height):
    // the camera's view in tiles of `tileSize` pixels; the height is negative.
    engine::Rect BlastRadius(engine::Vector3 position, float tileSize) const;
    // The same from explicit camera pixel sizes.
    static engine::Rect BlastRect(engine::Vector3 position, float tileSize, float pixelWidth, float pixelHeight);

    // Monsters: a shot met a body tagged "Enemy"; true when the shot flies on. Until there are
    // monster rules a monster stops a shot like any other body and takes nothing.
    virtual bool Projectile_EnemyHit(murkhold::ProjectileComponent& projectile, engine::GameObject& other);
    // Monsters: what a shot blue potion does to the monsters within `reach` of it inside `area`.
    virtual void ShotPotion_Blast(engine::Vector3 potion, engine::Rect area, float reach);
    // Monsters: a potion drunk from the HUD.
    void Potion_Blast(HUDComponent& hud) override;

    // ---- Pickups, doors and score -------------------------------------------------------------

    void TresureEntityHit(murkhold::TresureComponent* pickup);
    // With a key: opens the run of doors the door belongs to and uses the key.
    void DoorEntityHit(murkhold::DoorComponent* door);
    // Opens the run of connected doors of type t (or Both) that starts at `start`, spreading up,
    // down, left and right through the level grid. Works through an explicit list of doors to visit,
    // so a run as long as the map does not deepen the call stack.
    void DeleteDoor(murkhold::DoorTypes t, engine::GameObject* start);
    // Every door of level layer 3 opens (the idle timer ran out).
    void OpenAllDoors();
    // A score marker with sprite "Cell<number>" of "Sprite Sheets/items" for `seconds`.
    void AddScore(engine::Vector3 position, std::int32_t number, float seconds);
    void ScoreEntityHit(murkhold::ScoreComponent* marker);

    // ---- The rewarded video -------------------------------------------------------------------

    // The level dialog's video button: the preparation panel, then the video once it is ready.
    void WatchVideo() override;
    // A routine that waits, frame by frame, until the video is ready and then shows it.
    std::function<bool()> ShowAdWhenReady();
    // The video's result: Finished gives the hero 1000 health and shows the awards panel.
    void AdvertisementCallBack(engine::Advertisement::ShowResult result);

    // ---- Level builder ------------------------------------------------------------------------

    // Builds every cell of one layer, row by row, left to right.
    void DefineEntities(murkhold::LevelItem& level, LayerItem& layer) override;

    // The role operations: (sprite sheet, layer, cell id, tileset id, cell number, row, column) ->
    // the object made, or null. Every object is a child of the controller's object at (c, -r, 0).
    engine::GameObject* AddFloor(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                 std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddBreakableWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                         std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddDoor(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddChest(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                 std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddFood(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddCider(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                 std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddKey(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                               std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddPotion(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                  std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddTeleporter(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                      std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddGenerator(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                     std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddTrap(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddPoison(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                  std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    // An exit keeps no object in its level cell and has no DetailComponent.
    void AddExit(const SpriteList* sheet, std::int32_t id, std::int32_t r, std::int32_t c);

    // The sorting layer of a wall by the id of the level layer it was read from: 1 "Background",
    // 2 "Breakable", any other "Foreground".
    static std::string SetSortingLayer(std::int32_t layerId);

    // Copies the template at `path` into the scene, names it and puts it at `position` (world),
    // as a child of `parent` (keeping the position) when `useParent`; gives its sprite renderer the
    // sprite `spriteName` of `sheet` when both are given. A missing template or renderer logs
    // "Filename=<path> my not exist"; the result is the copy when one was made.
    engine::GameObject* DefineEntity(const SpriteList* sheet, engine::GameObject* parent, std::string_view path,
                                     std::string name, engine::Vector3 position, std::string_view spriteName,
                                     bool useParent);
    // The first sprite of the sheet named exactly `name`, or null.
    static std::shared_ptr<const engine::Sprite> FindSprite(const SpriteList& sheet, std::string_view name);
    murkhold::DetailComponent* AddDetailComponent(engine::GameObject* obj, std::int32_t layerIndex,
                                                  std::int32_t tilesetId, std::int32_t tileNumber,
                                                  CellTypes cellType, std::int32_t n, std::int32_t r,
                                                  std::int32_t c);
    // A copy of the template as a child of `parent` at `localPosition`; a missing template logs
    // "Filename=<path> my not exist" and adds nothing.
    void AddShadow(engine::GameObject* parent, std::string_view path, std::string name,
                   engine::Vector3 localPosition);
    // Destroys the rocks, projectiles and explosions, then every child of the controller's object
    // (last child first). The hero is no child and survives.
    void ClearLevel();
    // True when every layer from `firstLayer` to `lastLayer` (indexes, inclusive) holds at (row,
    // column) no cell, a cell without object, an object without DetailComponent, or a floor. A cell
    // outside the map is not empty.
    bool IsTileEmpty(std::int32_t firstLayer, std::int32_t lastLayer, std::int32_t row, std::int32_t column) const;

    // ---- Wall shadows -------------------------------------------------------------------------

    // Adds the shadow pieces of every wall of the wall layer (id 1) as children of the walls.
    void AddShadows(murkhold::LevelItem& level) override;
    // The tile number of the wall built at (row, column) of the layer; none when the position is
    // outside the map, holds no built object, or the object is not a wall.
    static std::optional<std::int32_t> FindTileNumber(const LayerItem& layer, std::int32_t row,
                                                      std::int32_t column);
    // True exactly when (row, column) lies inside the map and the layer holds an empty cell there
    // (tileset id and cell id 0).
    static bool IsEmptyTile(const LayerItem& layer, std::int32_t row, std::int32_t column);

    // ---- Actors of the level ------------------------------------------------------------------

    // Monsters: a monster on an enemy cell or from a generator.
    virtual void AddMonster(murkhold::MonsterTypes monsterType, engine::Vector3 position,
                            murkhold::DirectionTypes direction, murkhold::GeneratorComponent* generator,
                            std::int32_t level, std::int32_t cellId);
    // Destroys every rock, projectile and explosion (ClearLevel runs it first).
    virtual void ClearMissiles();
    // Writes the level number into the HUD once a level's layers are built.
    void LayersRead(murkhold::LevelItem& level) override;

    // ---- Reports from the entities ------------------------------------------------------------

    // The hero touched a trap or a teleporter (`sender` is its TrapComponent or TeleporterComponent):
    // the trap fires (rules/Traps.h), the teleporter moves the hero (rules/Teleporters.h).
    virtual void TrapOrTeleporter_Collision(engine::Behaviour* sender);
    // Monsters: a generator whose countdown has run out.
    virtual void GeneratorEntity(murkhold::GeneratorComponent* generator);
    // The generator's picture for its level, from "Sprite Sheets/items": Cell(36 - level) for a
    // ghost generator, Cell(39 - level) for the others; no sprite when the sheet lacks it.
    virtual void GeneratorLevelChanged(murkhold::GeneratorComponent* generator);

    const char* TypeName() const override { return "SceneManagerComponent"; }

private:
    // The common steps of the role operations: the object, its DetailComponent.
    engine::GameObject* BuildTile(const SpriteList* sheet, const LayerItem& layer, std::string_view path,
                                  std::string name, std::string_view spriteName, std::int32_t id,
                                  std::int32_t tilesetId, CellTypes cellType, std::int32_t n, std::int32_t r,
                                  std::int32_t c);
    void AddWallShadows(engine::GameObject* wall, const LayerItem& layer, std::int32_t t, std::int32_t r,
                        std::int32_t c);
    void AddBreakableWallShadows(engine::GameObject* wall, std::int32_t id);

    // The level dialog, shown with the dimming background; time stops.
    void ShowLevelDialog();
    // The HUD's counters from the progress record, in the order the hero's placing writes them
    // (each writes the same value back): the HUD under the first dialog shows the game about to be
    // played, before any hero exists.
    void CountersFromRecord();
    // Ends the game: the outcome code for "GameOverScene", then the scene change.
    void EndGame(int outcome);
    // Points the camera at the hero at once (a new level starts where the camera is).
    void CameraToHero();
    // Destroys the object of cell (row, column) of a layer and clears the cell.
    static void ClearCell(LayerItem& layer, std::int32_t row, std::int32_t column);

    engine::Ref<ManagersComponent> mMangers;
    std::unique_ptr<murkhold::Project> mProject;
    engine::Ref<murkhold::HeroComponent> mHeroComponent;
    std::int16_t mLevelNumber = 0;
    std::int16_t mNextLevel = 0;
    murkhold::HeroTypes mHeroType = murkhold::HeroTypes::None;
    murkhold::ModeType mMode = murkhold::ModeType::Run;
    engine::Vector3 mHeroOldPosition;
    bool mAllDoorsOpen = false;
    float mHeroMovementTimer = -1;
    float mHeroHealthTimer = 0;
    bool mGameOver = false;
    SpriteList mSpriteAnimations;
    float mCurrentTimeScale = 1;

    murkhold::MapTypes mMapType = murkhold::MapTypes::None;
    // The controls' handlers, removed again when the controller goes.
    engine::Ref<Joystick> mJoystick;
    engine::Ref<GameButtonComponent> mFireButton;
    std::uint64_t mJoystickHandler = 0;
    std::uint64_t mFireHandler = 0;
};

} // namespace Scenes::GameScene
