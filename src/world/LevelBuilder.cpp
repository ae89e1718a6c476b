// The level builder: the role operations that turn the cells of a level into the objects of the
// playing field, and clearing the field again.
#include <optional>
#include <string>
#include <vector>

#include "actors/BreakableWallComponent.h"
#include "actors/DoorComponent.h"
#include "actors/ExitComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "actors/TreasureComponent.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayer.h"
#include "world/DetailComponent.h"
#include "world/LevelBuilder.h"

namespace murkhold {
using engine::GameObject;

namespace {

std::string Num(std::int32_t v) { return std::to_string(v); }

// "<Role> - R<row>/C<column> - T<id>", the start of every object name.
std::string TileName(std::string_view role, std::int32_t row, std::int32_t column, std::int32_t id) {
    // For example, a wall at row 3, column 5 with cell id 6 gives "Wall - R3/C5 - T6".
    std::string s(role);
    s += " - R";
    s += Num(row);
    s += "/C";
    s += Num(column);
    s += " - T";
    s += Num(id);
    return s;
}

// The name under which a sheet holds a cell's picture: 6 gives "Cell6".
std::string CellSprite(std::int32_t number) { return "Cell" + Num(number); }

// One unit per cell, with rows going down the screen: row 3, column 5 lies at (5, -3, 0).
engine::Vector3 CellPosition(std::int32_t r, std::int32_t c) {
    return {static_cast<float>(c), static_cast<float>(-r), 0};
}

// A missing sound record gives an empty clip name, so chests, food, keys and potions are still
// built without one. AddDoor is stricter and builds nothing.
std::string ClipOf(const SoundNodeItem* sound) { return sound ? sound->ClipName : std::string(); }

// A picture number is added at the end, as in "Shadow7"; see AddBreakableWallShadows.
constexpr std::string_view kShadows = "Prefabs/Objects/Shadows/Large/Shadow";

} // namespace

// Walks one layer cell by cell, finds the tileset entry of the cell and lets its role choose the
// Add method. The object built is stored in the cell, where TileAt, ClearCell and IsTileEmpty look
// for it. Floors, exits, monsters and the hero leave by an early return and are not stored. A
// return inside the lambda skips one cell and the walk goes on.
void LevelBuilder::DefineEntities(LevelItem& level, LayerItem& layer) {
    if (!mField.Definitions) return;
    // The tileset and its sheet are kept from cell to cell and fetched again only when the tileset
    // id changes, so a run of cells from one tileset costs a single lookup. The starting id 0
    // cannot match a cell, as ids of 0 or less are skipped, so the first filled cell does the
    // first lookup.
    const TileSetItem* tileset = nullptr;
    SpriteList sheet;
    std::int32_t currentTileset = 0;
    const std::int32_t width = level.mapwidth;
    layer.cells.ForEach([&](std::int32_t r, std::int32_t c, CellItem& cell) {
        if (cell.tilesetid <= 0 || cell.cellid <= 0) return;
        if (cell.tilesetid != currentTileset) {
            tileset = mField.Definitions->FindTileSet(cell.tilesetid);
            // Remembered even when the lookup fails, so the following cells of an unknown tileset
            // are skipped without searching again.
            currentTileset = cell.tilesetid;
            sheet = tileset ? engine::SpriteSheet::LoadAll(tileset->SheetResource()) : SpriteList{};
        }
        if (!tileset) return;
        const TileSetCellItem* tile = tileset->FindCell(cell.cellid);
        // An id the tileset does not know is logged and costs just this cell.
        if (!tile) {
            engine::Debug::Log("Tileset source is " + tileset->source);
            engine::Debug::Log("Cell id is " + Num(cell.cellid));
            engine::Debug::Log("mCellItem is null");
            return;
        }
        // A tileset cell whose name holds no number is a fault of the project file (reported when
        // it loads): that cell alone is left out, the rest of the level is built.
        const std::optional<std::int32_t> number = tile->TryNumber();
        if (!number) {
            engine::Debug::Log("Tileset source is " + tileset->source);
            engine::Debug::Log("Cell id is " + Num(cell.cellid));
            engine::Debug::Log("cell name \"" + tile->name + "\" holds no number");
            return;
        }
        // The map-making tool's alternative horizontal wall is drawn as the ordinary one.
        if (*number == 17 && tile->celltype == CellTypes::IsWall) {
            // This changes the level's own data, not just the picture. The tile is fetched again
            // so that the role below is that of cell 6, and id is read afterwards so that the
            // object's name, sprite and record agree on 6.
            cell.cellid = 6;
            tile = tileset->FindCell(6);
            if (!tile) return;
        }
        // Counts along the rows by the map's width, not by the length of the layer's rows: on a
        // map 48 wide, row 2, column 5 is cell 101.
        const std::int32_t n = r * width + c;
        const std::int32_t id = cell.cellid;
        const std::int32_t ts = currentTileset;
        const SpriteList* s = &sheet;
        GameObject* built = nullptr;
        switch (tile->celltype) {
        case CellTypes::IsFloor:
            AddFloor(s, layer, id, ts, n, r, c);
            return; // a tile of the floor layer, no object
        case CellTypes::IsWall:
            built = AddWall(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsBreakableWall:
            built = AddBreakableWall(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsDoor:
            built = AddDoor(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsTreasure:
            built = AddChest(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsFood:
            built = AddFood(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsCider:
            built = AddCider(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsKey:
            built = AddKey(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsPotion:
            built = AddPotion(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsTeleporter:
            built = AddTeleporter(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsExit:
            // Not stored in the cell, so ClearCell does not remove an exit; it goes with the
            // parent's other children in ClearLevel.
            AddExit(s, id, r, c);
            return;
        case CellTypes::IsGenerator:
            built = AddGenerator(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsEnemy:
            // A monster placed on the map has no generator, hence the null. Its type is given as
            // None, which leaves the cell id as the one sign of which monster the map means.
            if (mField.Actors)
                mField.Actors->AddMonster(MonsterTypes::None, CellPosition(r, c),
                                          FromInt<DirectionTypes>(engine::Random::Range(1, 9)), nullptr, 0,
                                          id);
            return;
        case CellTypes::IsPlayer:
            // The map says where the hero starts, while the field context says which hero it is.
            if (mField.Actors) mField.Actors->Hero_Define(mField.HeroType, CellPosition(r, c));
            return;
        case CellTypes::IsTrap:
            built = AddTrap(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsPoison:
            built = AddPoison(s, layer, id, ts, n, r, c);
            break;
        default:
            return; // not applicable, amulets and unknown roles build nothing
        }
        // Null when the Add method refused, for example because a record or prefab is missing;
        // IsTileEmpty then passes over the cell.
        cell.SceneObject = built;
    });
}

// Only returns a name; the caller applies it. It goes by the layer's id, not by the index that
// DetailComponent keeps. Ids other than 1 and 2 fall to "Foreground".
std::string LevelBuilder::SetSortingLayer(std::int32_t layerId) {
    switch (layerId) {
    case 1:
        return "Background";
    case 2:
        return "Breakable";
    default:
        return "Foreground";
    }
}

// The one place here where field objects are made from prefabs, shadows aside. It returns null
// when the prefab cannot be loaded, so callers must test the result. With no sheet or an empty
// sprite name the prefab keeps its own look, which is how MakeFloorLayer uses it.
GameObject* LevelBuilder::DefineEntity(const SpriteList* sheet, GameObject* parent, std::string_view path,
                                       std::string name, engine::Vector3 position,
                                       std::string_view spriteName, bool useParent) {
    auto prefab = engine::Prefab::Load(path);
    if (!prefab) {
        engine::Debug::Log("Filename=" + std::string(path) + " may not exist");
        return nullptr;
    }
    // Made as a child at once: the same world position as re-parenting afterwards, without moving it.
    GameObject* obj = prefab->Instantiate(position, useParent ? parent : nullptr);
    obj->name(std::move(name));
    if (sheet && !spriteName.empty()) {
        // An object without a renderer is logged but still returned, since the rules can work with
        // it undrawn.
        if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>())
            renderer->sprite(FindSprite(*sheet, spriteName));
        else
            engine::Debug::Log("Filename=" + std::string(path) + " may not exist");
    }
    return obj;
}

std::shared_ptr<const engine::Sprite> LevelBuilder::FindSprite(const SpriteList& sheet,
                                                               std::string_view name) {
    return engine::SpriteSheet::Find(sheet, name);
}

// Writes down where the object came from, so that TileAt can answer with its tileset and cell id
// and IsTileEmpty can ask for its role. The object must not be null; BuildTile tests it first.
DetailComponent* LevelBuilder::AddDetailComponent(GameObject* obj, std::int32_t layerIndex,
                                                  std::int32_t tilesetId, std::int32_t tileNumber,
                                                  CellTypes cellType, std::int32_t n, std::int32_t r,
                                                  std::int32_t c) {
    auto* detail = obj->AddComponent<DetailComponent>();
    detail->LayerIndex(layerIndex);
    detail->TilesetID(tilesetId);
    detail->TileNumber(tileNumber);
    detail->CellType(cellType);
    detail->CellNumber(n);
    detail->Row(r);
    detail->Column(c);
    return detail;
}

// The shadow becomes a child of the wall, so its position is relative to the wall and it goes when
// the wall is destroyed. A missing prefab costs just the shadow.
void LevelBuilder::AddShadow(GameObject* parent, std::string_view path, std::string name,
                             engine::Vector3 localPosition) {
    auto prefab = engine::Prefab::Load(path);
    if (!prefab) {
        engine::Debug::Log("Filename=" + std::string(path) + " may not exist");
        return;
    }
    GameObject* shadow = prefab->Instantiate(parent);
    shadow->name(std::move(name));
    shadow->transform().localPosition(localPosition);
}

// Makes the object and attaches its level record; the objects DefineEntities stores in cells come
// from here. The sprite name and the id are separate because they can differ: a generator may show
// another cell's picture while the record keeps its own id. The layer's index goes into the
// record, not its id.
GameObject* LevelBuilder::BuildTile(const SpriteList* sheet, const LayerItem& layer, std::string_view path,
                                    std::string name, std::string_view spriteName, std::int32_t id,
                                    std::int32_t tilesetId, CellTypes cellType, std::int32_t n,
                                    std::int32_t r, std::int32_t c) {
    GameObject* obj =
        DefineEntity(sheet, mField.Parent, path, std::move(name), CellPosition(r, c), spriteName, true);
    if (!obj) return nullptr;
    AddDetailComponent(obj, layer.index(), tilesetId, id, cellType, n, r, c);
    return obj;
}

namespace {
// A floor tile's id in its tile layer: the tileset and the cell id it was built from.
std::int32_t FloorTileId(std::int32_t tilesetId, std::int32_t cellId) {
    // Packs both numbers into one, the tileset in the upper 16 bits and the cell in the lower 16:
    // tileset 2, cell 5 gives 0x00020005. FloorAt takes it apart again, and AddFloor checks that
    // both numbers fit.
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(tilesetId) << 16) |
                                     (static_cast<std::uint32_t>(cellId) & 0xFFFFu));
}
} // namespace

// Makes one object that holds a whole grid of tiles, in place of an object per floor tile. It
// hangs under the field's parent like the other objects, so ClearLevel destroys it too.
engine::TileLayer* LevelBuilder::MakeFloorLayer(std::string name, int rows, int columns) {
    constexpr std::string_view path = "Prefabs/Objects/Floors";
    GameObject* obj =
        DefineEntity(nullptr, mField.Parent, path, std::move(name), CellPosition(0, 0), {}, true);
    auto* floors = obj ? obj->GetComponent<engine::TileLayer>() : nullptr;
    if (!floors) {
        if (obj) {
            engine::Debug::Log("Filename=" + std::string(path) + " may not exist");
            // A prefab without a tile layer is of no use, so its object is removed rather than
            // left empty in the field.
            GameObject::Destroy(obj);
        }
        return nullptr;
    }
    floors->Resize(rows, columns);
    return floors;
}

namespace {
// Gives null for an index outside the list, for a slot that was never filled and for a layer whose
// object has been destroyed. Callers can treat the three alike and make a new layer.
engine::TileLayer* Live(const std::vector<engine::Ref<engine::TileLayer>>& list, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    engine::TileLayer* layer = list[static_cast<std::size_t>(index)].get();
    return layer && !layer->gameObject().destroyed() ? layer : nullptr;
}
void Keep(std::vector<engine::Ref<engine::TileLayer>>& list, std::int32_t index, engine::TileLayer* layer) {
    // The list is indexed by layer, so it grows to reach the index and leaves empty references in
    // the gaps: keeping layer 3 in an empty list gives four slots. The index must not be negative,
    // as the cast would turn it into a huge size.
    if (list.size() <= static_cast<std::size_t>(index)) list.resize(static_cast<std::size_t>(index) + 1);
    list[static_cast<std::size_t>(index)] = engine::Ref<engine::TileLayer>(layer);
}
} // namespace

// Returns the layer's floor grid. With make set, the first request creates it, so a level layer
// without floor tiles gets no grid; without make it only looks.
engine::TileLayer* LevelBuilder::Floors(const LayerItem& layer, bool make) {
    const std::int32_t index = layer.index();
    // Keep relies on this test, since it does not check for a negative index itself.
    if (index < 0) return nullptr;
    if (engine::TileLayer* floors = FloorLayer(index)) return floors;
    if (!make) return nullptr;
    // As large as the rows the level layer holds (never the size a map merely claims).
    engine::TileLayer* floors =
        MakeFloorLayer("Floors - L" + Num(index), layer.cells.FilledRows(), layer.cells.WidestRow());
    // A failed attempt is not remembered, so the next floor tile tries again.
    if (floors) Keep(mFloors, index, floors);
    return floors;
}

engine::TileLayer* LevelBuilder::FloorLayer(std::int32_t layerIndex) const {
    return Live(mFloors, layerIndex);
}

// Reads the packed id back into its tileset and cell. 0 stands for no floor, whether the grid is
// missing or the tile is.
std::optional<LevelBuilder::BuiltTile> LevelBuilder::FloorAt(std::int32_t layerIndex, std::int32_t row,
                                                             std::int32_t column) const {
    const engine::TileLayer* floors = FloorLayer(layerIndex);
    const std::int32_t id = floors ? floors->Tile(row, column) : 0;
    if (id == 0) return std::nullopt;
    // Shifted as unsigned, so the upper half comes down without sign bits: 0x00020005 gives
    // tileset 2, cell 5.
    const auto bits = static_cast<std::uint32_t>(id);
    return BuiltTile{static_cast<std::int32_t>(bits >> 16), static_cast<std::int32_t>(bits & 0xFFFFu)};
}

// Says what was built at a position: the cell's object comes first, and the floor grid is asked
// only when the cell holds none. A position without a level cell gives nothing.
std::optional<LevelBuilder::BuiltTile> LevelBuilder::TileAt(std::int32_t layerIndex, std::int32_t row,
                                                            std::int32_t column) const {
    const LevelItem* level = mField.Level();
    const LayerItem* layer = level ? level->Layers.At(layerIndex) : nullptr;
    const CellItem* cell = layer ? layer->cells.At(row, column) : nullptr;
    if (!cell) return std::nullopt;
    if (const GameObject* obj = cell->SceneObject.get()) {
        const auto* detail = obj->destroyed() ? nullptr : obj->GetComponent<DetailComponent>();
        if (!detail) return std::nullopt;
        return BuiltTile{detail->TilesetID(), detail->TileNumber()};
    }
    return FloorAt(layerIndex, row, column);
}

// Takes a floor tile away from the rules by moving it to a second grid, the remains, which FloorAt
// does not read. Returns false when there was no floor to take.
bool LevelBuilder::ClearFloor(std::int32_t layerIndex, std::int32_t row, std::int32_t column) {
    engine::TileLayer* floors = FloorLayer(layerIndex);
    if (!floors || !floors->HasTile(row, column)) return false;
    engine::TileLayer* remains = Live(mRemains, layerIndex);
    if (!remains) {
        // Made at the first cleared tile of the layer and in the same size as the floor grid, so
        // that a tile keeps its row and column when it moves.
        remains = MakeFloorLayer("Floor remains - L" + Num(layerIndex), floors->rows(), floors->columns());
        if (remains) Keep(mRemains, layerIndex, remains);
    }
    if (remains && floors->MoveTile(row, column, *remains)) return true;
    // Reached when there is no remains grid or the move failed. The tile still has to leave the
    // floor grid, or the rules would go on finding it.
    return floors->ClearTile(row, column);
}

bool LevelBuilder::AddFloor(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                            std::int32_t tilesetId, std::int32_t, std::int32_t r, std::int32_t c) {
    // Without its picture the floor is still there for the rules, drawn as nothing.
    std::shared_ptr<const engine::Sprite> sprite = sheet ? FindSprite(*sheet, CellSprite(id)) : nullptr;
    // Both numbers must survive the packing. A cell id above 0xFFFF would lose its upper bits
    // (0x10000 would become 0), and a tileset above 0x7FFF would reach the sign bit. A packed 0 is
    // refused because FloorAt reads it as no floor.
    if (tilesetId < 0 || tilesetId > 0x7FFF || id < 0 || id > 0xFFFF || FloorTileId(tilesetId, id) == 0)
        return false;
    // Asked for only after the checks, so a refused tile does not leave an empty grid behind.
    engine::TileLayer* floors = Floors(layer, true);
    return floors && floors->SetTile(r, c, FloorTileId(tilesetId, id), std::move(sprite));
}

// Needs no record from the definitions. The cell number closes the name: on a map 48 wide, row 3,
// column 5 with id 6 gives "Wall - R3/C5 - T6 Cell149".
GameObject* LevelBuilder::AddWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                  std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj =
        BuildTile(sheet, layer, "Prefabs/Objects/Wall", TileName("Wall", r, c, id) + " Cell" + Num(n),
                  CellSprite(id), id, tilesetId, CellTypes::IsWall, n, r, c);
    if (!obj) return nullptr;
    // The level layer decides what the wall is drawn over or under, through its sorting layer.
    if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>())
        renderer->sortingLayerName(SetSortingLayer(layer.id));
    return obj;
}

GameObject* LevelBuilder::AddBreakableWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                           std::int32_t tilesetId, std::int32_t n, std::int32_t r,
                                           std::int32_t c) {
    if (!mField.Definitions) return nullptr;
    // Looked up before the object is made, so a wall without a record leaves nothing half built in
    // the field.
    const BreakableWallNodeItem* record = mField.Definitions->FindBreakableWallNode(id);
    if (!record) return nullptr;
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/BreakableWall",
                                TileName("Breakable Wall", r, c, id) + " Cell" + Num(n), CellSprite(id), id,
                                tilesetId, CellTypes::IsBreakableWall, n, r, c);
    if (!obj) return nullptr;
    // Shadow pieces lie above and to the right of the wall, so walls in the top row or the last
    // column get none; a piece there would stick out of the map. The test covers the set as a
    // whole, so a wall in the last column loses an upper piece as well.
    if (r >= 1 && c < layer.cells.Columns() - 1) AddBreakableWallShadows(obj, id);
    if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>())
        renderer->sortingLayerName(SetSortingLayer(layer.id));
    auto* wall = obj->AddComponent<BreakableWallComponent>();
    wall->Initialise(mField.Rules);
    wall->Health(record->Health);
    return obj;
}

// The wall's picture decides which pieces it casts. The offsets are in cells: (1, 0) is right of
// the wall, (0, 1) above it and (1, 1) diagonal. Cell 56, for example, gets all three, while cell
// 53 gets just the one on the right. Ids not listed cast no shadow.
void LevelBuilder::AddBreakableWallShadows(GameObject* wall, std::int32_t id) {
    auto piece = [&](int number, float x, float y) {
        AddShadow(wall, std::string(kShadows) + Num(number), "Shadow", {x, y, 0});
    };
    switch (id) {
    case 53:
        piece(7, 1, 0);
        break;
    case 54:
        piece(5, 0, 1);
        break;
    case 55:
        piece(2, 0, 1);
        break;
    case 56:
        piece(5, 0, 1);
        piece(3, 1, 1);
        piece(4, 1, 0);
        break;
    case 63:
        piece(2, 0, 1);
        piece(3, 1, 1);
        piece(4, 1, 0);
        break;
    default:
        break;
    }
}

GameObject* LevelBuilder::AddDoor(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                  std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mField.Definitions) return nullptr;
    const DoorNodeItem* record = mField.Definitions->FindDoorNode(id);
    const SoundNodeItem* sound = mField.Definitions->FindSoundNode(CellTypes::IsDoor);
    // A door needs both its record, found by cell id, and the door sound. If either is missing, no
    // door is built and the way stays open.
    if (!record || !sound) return nullptr;
    GameObject* obj =
        BuildTile(sheet, layer, "Prefabs/Objects/Doors/Door", TileName("Door", r, c, id) + " - Cell" + Num(n),
                  CellSprite(id), id, tilesetId, CellTypes::IsDoor, n, r, c);
    if (!obj) return nullptr;
    auto* door = obj->AddComponent<DoorComponent>();
    door->Initialise(mField.Rules);
    door->DoorType(record->DoorType);
    door->ClipName(sound->ClipName);
    // A door may have several colliders; each entry becomes a box of its own on the same object.
    for (const ColliderNodeItem& entry : record->Colliders) {
        auto* box = obj->AddComponent<engine::BoxCollider2D>();
        box->offset(entry.Offset);
        box->size(entry.Size);
    }
    return obj;
}

// Every chest is worth the same 100 points, whatever its cell id.
GameObject* LevelBuilder::AddChest(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                   std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mField.Definitions) return nullptr;
    const SoundNodeItem* sound = mField.Definitions->FindSoundNode(CellTypes::IsTreasure);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Treasure", TileName("Treasure", r, c, id),
                                CellSprite(id), id, tilesetId, CellTypes::IsTreasure, n, r, c);
    if (!obj) return nullptr;
    auto* chest = obj->AddComponent<TreasureComponent>();
    chest->Points(100);
    chest->Initialise(mField.Rules);
    chest->ClipName(ClipOf(sound));
    chest->TreasureType(TreasureTypes::CHEST);
    return obj;
}

// The cell id picks the kind of food: 8, 9 and 10 are FOOD1, FOOD2 and FOOD3. Another id leaves
// the kind as the component starts out, but the food still gives its 100 health.
GameObject* LevelBuilder::AddFood(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                  std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mField.Definitions) return nullptr;
    const SoundNodeItem* sound = mField.Definitions->FindSoundNode(CellTypes::IsFood);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Food", TileName("Food", r, c, id),
                                CellSprite(id), id, tilesetId, CellTypes::IsFood, n, r, c);
    if (!obj) return nullptr;
    auto* food = obj->AddComponent<TreasureComponent>();
    food->Initialise(mField.Rules);
    food->ClipName(ClipOf(sound));
    switch (id) {
    case 8:
        food->TreasureType(TreasureTypes::FOOD1);
        break;
    case 9:
        food->TreasureType(TreasureTypes::FOOD2);
        break;
    case 10:
        food->TreasureType(TreasureTypes::FOOD3);
        break;
    default:
        break; // left 0
    }
    food->Health(100);
    return obj;
}

// Works without the definitions, as it looks up no sound and sets no clip name.
GameObject* LevelBuilder::AddCider(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                   std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Cider", TileName("Cider", r, c, id),
                                CellSprite(id), id, tilesetId, CellTypes::IsCider, n, r, c);
    if (!obj) return nullptr;
    auto* cider = obj->AddComponent<TreasureComponent>();
    cider->Initialise(mField.Rules);
    cider->Health(100);
    cider->TreasureType(TreasureTypes::CIDER);
    return obj;
}

// Carries neither points nor health; its KEY type is what sets it apart from the other treasure
// components.
GameObject* LevelBuilder::AddKey(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                 std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mField.Definitions) return nullptr;
    const SoundNodeItem* sound = mField.Definitions->FindSoundNode(CellTypes::IsKey);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Key", TileName("Key", -r, c, id),
                                CellSprite(id), id, tilesetId, CellTypes::IsKey, n, r, c);
    if (!obj) return nullptr;
    auto* key = obj->AddComponent<TreasureComponent>();
    key->Initialise(mField.Rules);
    key->TreasureType(TreasureTypes::KEY);
    key->ClipName(ClipOf(sound));
    return obj;
}

// Cell 19 is the blue potion. Any other cell with the potion role becomes an orange one, so a new
// colour needs its own case here.
GameObject* LevelBuilder::AddPotion(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                    std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mField.Definitions) return nullptr;
    const SoundNodeItem* sound = mField.Definitions->FindSoundNode(CellTypes::IsPotion);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Potion", TileName("Potion", r, c, id),
                                CellSprite(id), id, tilesetId, CellTypes::IsPotion, n, r, c);
    if (!obj) return nullptr;
    auto* potion = obj->AddComponent<TreasureComponent>();
    potion->Initialise(mField.Rules);
    potion->ClipName(ClipOf(sound));
    potion->TreasureType(id == 19 ? TreasureTypes::BLUEPOTION : TreasureTypes::ORANGEPOTION);
    return obj;
}

// Teleporters have no settings in the definitions; the component just gets the rules it reports
// to.
GameObject* LevelBuilder::AddTeleporter(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                        std::int32_t tilesetId, std::int32_t n, std::int32_t r,
                                        std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Teleporter",
                                TileName("Teleporter", r, c, id) + " - Cell" + Num(n), CellSprite(id), id,
                                tilesetId, CellTypes::IsTeleporter, n, r, c);
    if (!obj) return nullptr;
    obj->AddComponent<TeleporterComponent>()->Initialise(mField.Rules);
    return obj;
}

// Goes to DefineEntity directly, not through BuildTile, so an exit has no DetailComponent. Its
// cell id is kept in the exit component instead.
void LevelBuilder::AddExit(const SpriteList* sheet, std::int32_t id, std::int32_t r, std::int32_t c) {
    GameObject* obj = DefineEntity(sheet, mField.Parent, "Prefabs/Objects/Exits/Exit",
                                   TileName("Exit", -r, c, id), CellPosition(r, c), CellSprite(id), true);
    if (!obj) return;
    auto* exit = obj->AddComponent<ExitComponent>();
    exit->Initialise(mField.Rules);
    exit->TileNumber(id);
}

GameObject* LevelBuilder::AddGenerator(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                       std::int32_t tilesetId, std::int32_t n, std::int32_t r,
                                       std::int32_t c) {
    if (!mField.Definitions) return nullptr;
    const GeneratorNodeItem* record = mField.Definitions->FindGeneratorNode(id);
    // The settings all come from the record for this cell id, so without one there is nothing to
    // build.
    if (!record) {
        engine::Debug::Log("Cannot find generator cellnumber" + Num(id));
        return nullptr;
    }
    // Only the picture changes. With id 30 and an alternative of 45 the generator shows "Cell45",
    // but its name and its record still say 30.
    const std::int32_t picture = record->AlternativeTileNumber > 0 ? record->AlternativeTileNumber : id;
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Generator", TileName("Generator", -r, c, id),
                                CellSprite(picture), id, tilesetId, CellTypes::IsGenerator, n, r, c);
    if (!obj) return nullptr;
    auto* generator = obj->AddComponent<GeneratorComponent>();
    generator->Initialise(mField.Rules);
    generator->ThinkingRate(record->ThinkingRate);
    generator->TravelingRate(record->TravelingRate);
    generator->Mode(mField.Mode);
    // Both values come from the same number, so a generator starts at full health.
    generator->FullHealth(static_cast<float>(record->Health));
    generator->Health(static_cast<float>(record->Health));
    generator->Max(record->Max);
    generator->GeneratorType(record->GeneratorType);
    // A level other than 0 gives the generator its level picture (GeneratorLevelChanged).
    generator->Level(record->Level);
    generator->RegenerationRate(record->RegenerationRate);
    generator->IsRegenerating(false);
    // The first release comes one full period after the level starts.
    generator->RegenerationSeconds(record->RegenerationRate);
    return obj;
}

// The trap gets its cell number counted from 1, while its DetailComponent keeps the 0-based one:
// cell 101 of the map is 102 for the trap. Comparing the two without that step would pair a trap
// with its neighbour.
GameObject* LevelBuilder::AddTrap(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                  std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj =
        BuildTile(sheet, layer, "Prefabs/Objects/Trap", TileName("Trap", r, c, id) + " - Cell" + Num(n),
                  CellSprite(id), id, tilesetId, CellTypes::IsTrap, n, r, c);
    if (!obj) return nullptr;
    auto* trap = obj->AddComponent<TrapComponent>();
    // The trap files count cells from 1.
    trap->CellNumber = n + 1;
    trap->Initialise(mField.Rules);
    return obj;
}

// Poison is a treasure with negative health: -100, where food and cider have 100.
GameObject* LevelBuilder::AddPoison(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                    std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Poison", TileName("Poison", r, c, id),
                                CellSprite(id), id, tilesetId, CellTypes::IsPoison, n, r, c);
    if (!obj) return nullptr;
    auto* poison = obj->AddComponent<TreasureComponent>();
    poison->Initialise(mField.Rules);
    poison->Health(-100);
    poison->TreasureType(TreasureTypes::POISON);
    return obj;
}

// Removes the object of one cell. The floor tile there is left alone, as floors live in the grid
// and are taken away by ClearFloor. A position outside the layer is ignored.
void LevelBuilder::ClearCell(LayerItem& layer, std::int32_t row, std::int32_t column) {
    CellItem* cell = layer.cells.At(row, column);
    if (!cell) return;
    if (GameObject* obj = cell->SceneObject.get()) GameObject::Destroy(obj);
    // Emptied at once, so that TileAt goes on to the floor and IsTileEmpty no longer counts the
    // old object.
    cell->SceneObject.reset();
}

// Empties the field for the next level, through the parent rather than the cells, so exits, floor
// grids and actors hanging there go as well. The field's parent must be set.
void LevelBuilder::ClearLevel() {
    if (mField.Actors) mField.Actors->ClearMissiles();
    // Their objects are children of the parent, destroyed below.
    mFloors.clear();
    // With both lists empty, the next level's layers get grids of their own size even where their
    // indexes are the same.
    mRemains.clear();
    // A copy of the list, so that destroying a child cannot disturb the loop. It runs from the
    // last child to the first.
    const std::vector<GameObject*> children = mField.Parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        GameObject::Destroy(*it);
}

// Tells whether nothing but floor stands at a position in the layers from firstLayer to lastLayer,
// both included. Without a level the answer is false. Objects that are not stored in cells, such
// as exits and monsters, are not seen here.
bool LevelBuilder::IsTileEmpty(std::int32_t firstLayer, std::int32_t lastLayer, std::int32_t row,
                               std::int32_t column) const {
    const LevelItem* level = mField.Level();
    if (!level) return false;
    // Positions off the map count as taken, so a caller looking for a free place does not step
    // outside.
    if (row < 0 || row >= level->mapheight || column < 0 || column >= level->mapwidth) return false;
    for (std::int32_t i = firstLayer; i <= lastLayer; ++i) {
        const LayerItem* layer = level->Layers.At(i);
        // A missing layer, or a row too short to reach the column, cannot block the position and
        // is passed over.
        if (!layer) continue;
        const CellItem* cell = layer->cells.At(row, column);
        if (!cell) continue;
        GameObject* obj = cell->SceneObject.get();
        if (!obj) continue;
        const auto* detail = obj->GetComponent<DetailComponent>();
        // An object without a record is passed over like a floor; the first object with another
        // role settles the answer.
        if (!detail || detail->CellType() == CellTypes::IsFloor) continue;
        return false;
    }
    return true;
}

} // namespace murkhold
