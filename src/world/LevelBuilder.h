#pragma once
// The level builder: turns the cells of a loaded level into the objects of the playing field (the
// role operations, one per cell role), gives the walls their drop shadows, and clears the field
// again. It is handed a FieldContext; the game scene controller delegates its level-building hooks
// to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelItem.h"
#include "data/Vocabulary.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteSheet.h"
#include "world/FieldContext.h"

namespace engine {
class GameObject;
class TileLayer;
} // namespace engine

namespace murkhold {

class DetailComponent;

class LevelBuilder {
public:
    using LayerItem = LevelItem::LayerItem;
    using SpriteList = engine::SpriteSheet::SpriteList;

    explicit LevelBuilder(FieldContext& field) : mField(field) {}

    // Builds every cell of one layer, row by row, left to right.
    void DefineEntities(LevelItem& level, LayerItem& layer);

    // The role operations: (sprite sheet, layer, cell id, tileset id, cell number, row, column) ->
    // the object made, or null. Every object is a child of the field's parent at (c, -r, 0).
    //
    // A floor is no object: it is a tile of the floor layer of its level layer (FloorLayer), and
    // AddFloor is true when the tile was put in. No rule needs a floor as an object (nothing
    // collides with one or looks for one); the rules that change cells ask HasFloor and ClearFloor.
    bool AddFloor(const SpriteList* sheet, const LayerItem& layer, std::int32_t id, std::int32_t tilesetId,
                  std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c);
    engine::GameObject* AddBreakableWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                         std::int32_t tilesetId, std::int32_t n, std::int32_t r,
                                         std::int32_t c);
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
    // "Filename=<path> may not exist"; the result is the copy when one was made.
    engine::GameObject* DefineEntity(const SpriteList* sheet, engine::GameObject* parent,
                                     std::string_view path, std::string name, engine::Vector3 position,
                                     std::string_view spriteName, bool useParent);
    // The first sprite of the sheet named exactly `name`, or null.
    static std::shared_ptr<const engine::Sprite> FindSprite(const SpriteList& sheet, std::string_view name);
    DetailComponent* AddDetailComponent(engine::GameObject* obj, std::int32_t layerIndex,
                                        std::int32_t tilesetId, std::int32_t tileNumber, CellTypes cellType,
                                        std::int32_t n, std::int32_t r, std::int32_t c);
    // A copy of the template as a child of `parent` at `localPosition`; a missing template logs
    // "Filename=<path> may not exist" and adds nothing.
    void AddShadow(engine::GameObject* parent, std::string_view path, std::string name,
                   engine::Vector3 localPosition);
    // Destroys the rocks, projectiles and explosions, then every child of the field's parent
    // (last child first). The hero is no child and survives.
    void ClearLevel();
    // True when every layer from `firstLayer` to `lastLayer` (indexes, inclusive) holds at (row,
    // column) no cell, a cell without object, an object without DetailComponent, or a floor. A cell
    // outside the map is not empty.
    bool IsTileEmpty(std::int32_t firstLayer, std::int32_t lastLayer, std::int32_t row,
                     std::int32_t column) const;

    // Adds the shadow pieces of every wall of the wall layer (id 1) as children of the walls.
    void AddShadows(LevelItem& level);
    // The tile number of the wall built at (row, column) of the layer; none when the position is
    // outside the map, holds no built object, or the object is not a wall.
    static std::optional<std::int32_t> FindTileNumber(const LayerItem& layer, std::int32_t row,
                                                      std::int32_t column);
    // True exactly when (row, column) lies inside the map and the layer holds an empty cell there
    // (tileset id and cell id 0).
    static bool IsEmptyTile(const LayerItem& layer, std::int32_t row, std::int32_t column);
    // Destroys the object of cell (row, column) of a layer and clears the cell.
    static void ClearCell(LayerItem& layer, std::int32_t row, std::int32_t column);

    // The floors of the level layer at `layerIndex`: the object "Floors - L<index>" (from the
    // template "Prefabs/Objects/Floors", a child of the field's parent at the origin) with a tile
    // layer as large as the level layer's rows. Made with its first floor; null before, and after
    // ClearLevel.
    engine::TileLayer* FloorLayer(std::int32_t layerIndex) const;
    // A tile as built: the tileset and the cell id it was built from.
    struct BuiltTile {
        std::int32_t tilesetId = 0;
        std::int32_t tileNumber = 0;
        bool operator==(const BuiltTile&) const = default;
    };
    // The floor at (row, column) of a level layer, if it holds one.
    std::optional<BuiltTile> FloorAt(std::int32_t layerIndex, std::int32_t row, std::int32_t column) const;
    // What (row, column) of a level layer holds now: the tile of its object (by its
    // DetailComponent; an object being destroyed holds nothing) or its floor; none when empty.
    std::optional<BuiltTile> TileAt(std::int32_t layerIndex, std::int32_t row, std::int32_t column) const;
    bool HasFloor(std::int32_t layerIndex, std::int32_t row, std::int32_t column) const {
        return FloorAt(layerIndex, row, column).has_value();
    }
    // Takes the floor out of (row, column) of a level layer (a trap's task); false when it held
    // none. Its picture stays on the field, under what is built there ("Floor remains - L<index>",
    // a tile layer no rule looks at), so that a breakable wall a trap put there and a shot took
    // away leaves the floor it stood on, not a hole.
    bool ClearFloor(std::int32_t layerIndex, std::int32_t row, std::int32_t column);

private:
    // The common steps of the role operations: the object, its DetailComponent.
    engine::GameObject* BuildTile(const SpriteList* sheet, const LayerItem& layer, std::string_view path,
                                  std::string name, std::string_view spriteName, std::int32_t id,
                                  std::int32_t tilesetId, CellTypes cellType, std::int32_t n, std::int32_t r,
                                  std::int32_t c);
    void AddWallShadows(engine::GameObject* wall, const LayerItem& layer, std::int32_t t, std::int32_t r,
                        std::int32_t c);
    void AddBreakableWallShadows(engine::GameObject* wall, std::int32_t id);
    // The floor layer of a level layer, made when `make` and there is none.
    engine::TileLayer* Floors(const LayerItem& layer, bool make);
    // A tile layer of rows x columns cells from the floors template, named `name`.
    engine::TileLayer* MakeFloorLayer(std::string name, int rows, int columns);

    FieldContext& mField;
    // Per level layer index; a reference goes dead with its object.
    std::vector<engine::Ref<engine::TileLayer>> mFloors;
    std::vector<engine::Ref<engine::TileLayer>> mRemains; // the pictures of floors taken out
};

} // namespace murkhold
