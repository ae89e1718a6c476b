#pragma once
// The game scene controller: the one behaviour of the game scene that owns the game in progress.
// It holds the definitions of the chosen level set (with the level being played), builds the field
// of a level from its cells, places the wall shadows and clears the field between levels; the
// actors report to it when they touch something or when their health changes.
//
// Every object of the field is a child of the controller's scene object (named "Scene Manager"), so
// clearing a level destroys its children; the hero is the exception.
//
// Where the operations live:
//   src/rules/SceneManagerComponent.cpp  creation, loading, the generator picture, the reports below
//   src/world/LevelBuilder.cpp           the level builder (DefineEntities, the Add... role
//                                        operations, DefineEntity, FindSprite, AddShadow, ClearLevel,
//                                        IsTileEmpty)
//   src/world/ShadowPlacement.cpp        the wall shadows (AddShadows, FindTileNumber, IsEmptyTile)
//
// Still to come, from the work that owns them (each is a virtual operation here so that a later
// class, or a test double, can supply it; until then they do nothing):
//   AddMonster                the monster on an enemy cell or from a generator (generators and
//                             monster spawning)
//   Hero_Define               the hero on the player cell (hero control)
//   GeneratorEntity           a generator whose countdown has run out (generators and monster
//                             spawning)
//   EntityHealthChanged       every change of an entity's health (combat resolution)
//   EntityHit                 the hero reached a pickup, door, exit or score label (combat
//                             resolution, with pickups/doors/score and the level flow)
//   TrapOrTeleporter_Collision the hero stepped on a trap or teleporter (traps and teleporters)
//   ClearMissiles             rocks, projectiles and explosions removed first by ClearLevel
//                             (missiles and explosions)
// The level label of the HUD (LayersRead) is left to the HUD work.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/LevelBuildHooks.h"
#include "data/Project.h"
#include "data/Vocabulary.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SpriteSheet.h"

namespace engine {
class GameObject;
}

namespace murkhold {
class DetailComponent;
class EntityComponent;
class GeneratorComponent;
} // namespace murkhold

namespace Scenes::GameScene {

class ManagersComponent;

class SceneManagerComponent : public engine::Behaviour, public murkhold::LevelBuildHooks {
public:
    using CellTypes = murkhold::CellTypes;
    using LayerItem = murkhold::LevelItem::LayerItem;
    using SpriteList = engine::SpriteSheet::SpriteList;

    // The object name the scene gives the controller; monsters find it by this name.
    static constexpr std::string_view ObjectName = "Scene Manager";

    // Line-cast tests of the actors draw their lines in Debug mode.
    murkhold::ModeType Mode() const { return mMode; }
    void Mode(murkhold::ModeType value) { mMode = value; }
    // The hero chosen for this game (from the progress record).
    murkhold::HeroTypes HeroType() const { return mHeroType; }
    void HeroType(murkhold::HeroTypes value) { mHeroType = value; }
    // The level set being played (from the progress record).
    murkhold::MapTypes MapType() const { return mMapType; }
    void MapType(murkhold::MapTypes value) { mMapType = value; }
    // The definitions of the level set, with the level being played as its Level; null before
    // LoadProject.
    murkhold::Project* GameProject() const { return mProject.get(); }
    murkhold::LevelItem* Level() const { return mProject ? mProject->Level.get() : nullptr; }
    ManagersComponent* Managers() const { return mMangers.get(); }

    // The creation hook: finds the scene's wiring object; hero type None, mode Run.
    void Awake() override;

    // Reads the project file of MapType and the definition files into the controller's project.
    // A malformed file throws DataFormatError; false when no project could be made.
    bool LoadProject();
    // Reads "Levels/<map type>/<levelName>", building each layer as soon as it is read, then its
    // traps, then the wall shadows. Needs LoadProject first (false otherwise). A malformed level
    // throws DataFormatError after building the layers read so far.
    bool LoadLevel(std::string_view levelName);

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

    // ---- Actors of the level (supplied by later work) -----------------------------------------

    virtual void AddMonster(murkhold::MonsterTypes monsterType, engine::Vector3 position,
                            murkhold::DirectionTypes direction, murkhold::GeneratorComponent* generator,
                            std::int32_t level, std::int32_t cellId);
    virtual void Hero_Define(murkhold::HeroTypes heroType, engine::Vector3 location);
    virtual void ClearMissiles();

    // ---- Reports from the entities ------------------------------------------------------------

    virtual void EntityHealthChanged(murkhold::EntityComponent* entity);
    virtual void EntityHit(murkhold::EntityComponent* entity);
    // `sender` is the TrapComponent or the TeleporterComponent.
    virtual void TrapOrTeleporter_Collision(engine::Behaviour* sender);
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

    engine::Ref<ManagersComponent> mMangers;
    std::unique_ptr<murkhold::Project> mProject;
    murkhold::HeroTypes mHeroType = murkhold::HeroTypes::None;
    murkhold::ModeType mMode = murkhold::ModeType::Run;
    murkhold::MapTypes mMapType = murkhold::MapTypes::None;
};

} // namespace Scenes::GameScene
