// The level builder: the operations of the game scene controller that turn the cells of a level
// into the objects of the playing field, and clear the field again.
#include <optional>
#include <string>
#include <vector>

#include "actors/BreakableWallComponent.h"
#include "actors/DoorComponent.h"
#include "actors/ExitComponent.h"
#include "actors/GeneratorComponent.h"
#include "actors/TeleporterComponent.h"
#include "actors/TrapComponent.h"
#include "actors/TresureComponent.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "rules/ManagersComponent.h"
#include "rules/SceneManagerComponent.h"
#include "world/DetailComponent.h"

namespace Scenes::GameScene {

using namespace murkhold;
using engine::GameObject;

namespace {

std::string Num(std::int32_t v) { return std::to_string(v); }

// "<Role> - R<row>/C<column> - T<id>", the start of every object name.
std::string TileName(std::string_view role, std::int32_t row, std::int32_t column, std::int32_t id) {
    std::string s(role);
    s += " - R";
    s += Num(row);
    s += "/C";
    s += Num(column);
    s += " - T";
    s += Num(id);
    return s;
}

std::string CellSprite(std::int32_t number) { return "Cell" + Num(number); }

engine::Vector3 CellPosition(std::int32_t r, std::int32_t c) {
    return {static_cast<float>(c), static_cast<float>(-r), 0};
}

std::string ClipOf(const SoundNodeItem* sound) { return sound ? sound->ClipName : std::string(); }

constexpr std::string_view kShadows = "Prefabs/Objects/Shadows/Large/Shadow";

} // namespace

void SceneManagerComponent::DefineEntities(LevelItem& level, LayerItem& layer) {
    if (!mProject) return;
    const TileSetItem* tileset = nullptr;
    SpriteList sheet;
    std::int32_t currentTileset = 0;
    const std::int32_t width = level.mapwidth;
    layer.cells.ForEach([&](std::int32_t r, std::int32_t c, CellItem& cell) {
        if (cell.tilesetid <= 0 || cell.cellid <= 0) return;
        if (cell.tilesetid != currentTileset) {
            tileset = mProject->FindTileSet(cell.tilesetid);
            currentTileset = cell.tilesetid;
            sheet = tileset ? engine::SpriteSheet::LoadAll(tileset->SheetResource()) : SpriteList{};
        }
        if (!tileset) return;
        const TileSetCellItem* tile = tileset->FindCell(cell.cellid);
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
            cell.cellid = 6;
            tile = tileset->FindCell(6);
            if (!tile) return;
        }
        const std::int32_t n = r * width + c;
        const std::int32_t id = cell.cellid;
        const std::int32_t ts = currentTileset;
        const SpriteList* s = &sheet;
        GameObject* built = nullptr;
        switch (tile->celltype) {
        case CellTypes::IsFloor:
            built = AddFloor(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsWall:
            built = AddWall(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsBreakableWall:
            built = AddBreakableWall(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsDoor:
            built = AddDoor(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsTresure:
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
            AddExit(s, id, r, c);
            return;
        case CellTypes::IsGenerator:
            built = AddGenerator(s, layer, id, ts, n, r, c);
            break;
        case CellTypes::IsEnemy:
            AddMonster(MonsterTypes::None, CellPosition(r, c), FromInt<DirectionTypes>(engine::Random::Range(1, 9)),
                       nullptr, 0, id);
            return;
        case CellTypes::IsPlayer:
            Hero_Define(mHeroType, CellPosition(r, c));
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
        cell.SceneObject = built;
    });
}

std::string SceneManagerComponent::SetSortingLayer(std::int32_t layerId) {
    switch (layerId) {
    case 1:
        return "Background";
    case 2:
        return "Breakable";
    default:
        return "Foreground";
    }
}

GameObject* SceneManagerComponent::DefineEntity(const SpriteList* sheet, GameObject* parent, std::string_view path,
                                                std::string name, engine::Vector3 position,
                                                std::string_view spriteName, bool useParent) {
    auto prefab = engine::Prefab::Load(path);
    if (!prefab) {
        engine::Debug::Log("Filename=" + std::string(path) + " my not exist");
        return nullptr;
    }
    // Made as a child at once: the same world position as re-parenting afterwards, without moving it.
    GameObject* obj = prefab->Instantiate(position, useParent ? parent : nullptr);
    obj->name(std::move(name));
    if (sheet && !spriteName.empty()) {
        if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>())
            renderer->sprite(FindSprite(*sheet, spriteName));
        else
            engine::Debug::Log("Filename=" + std::string(path) + " my not exist");
    }
    return obj;
}

std::shared_ptr<const engine::Sprite> SceneManagerComponent::FindSprite(const SpriteList& sheet,
                                                                         std::string_view name) {
    return engine::SpriteSheet::Find(sheet, name);
}

DetailComponent* SceneManagerComponent::AddDetailComponent(GameObject* obj, std::int32_t layerIndex,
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

void SceneManagerComponent::AddShadow(GameObject* parent, std::string_view path, std::string name,
                                      engine::Vector3 localPosition) {
    auto prefab = engine::Prefab::Load(path);
    if (!prefab) {
        engine::Debug::Log("Filename=" + std::string(path) + " my not exist");
        return;
    }
    GameObject* shadow = prefab->Instantiate(parent);
    shadow->name(std::move(name));
    shadow->transform().localPosition(localPosition);
}

GameObject* SceneManagerComponent::BuildTile(const SpriteList* sheet, const LayerItem& layer, std::string_view path,
                                             std::string name, std::string_view spriteName, std::int32_t id,
                                             std::int32_t tilesetId, CellTypes cellType, std::int32_t n,
                                             std::int32_t r, std::int32_t c) {
    GameObject* obj = DefineEntity(sheet, &gameObject(), path, std::move(name), CellPosition(r, c), spriteName, true);
    if (!obj) return nullptr;
    AddDetailComponent(obj, layer.index(), tilesetId, id, cellType, n, r, c);
    return obj;
}

GameObject* SceneManagerComponent::AddFloor(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                            std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    return BuildTile(sheet, layer, "Prefabs/Objects/Floor", TileName("Floor", r, c, id) + " Cell" + Num(n),
                     CellSprite(id), id, tilesetId, CellTypes::IsFloor, n, r, c);
}

GameObject* SceneManagerComponent::AddWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                           std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Wall", TileName("Wall", r, c, id) + " Cell" + Num(n),
                                CellSprite(id), id, tilesetId, CellTypes::IsWall, n, r, c);
    if (!obj) return nullptr;
    if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>())
        renderer->sortingLayerName(SetSortingLayer(layer.id));
    return obj;
}

GameObject* SceneManagerComponent::AddBreakableWall(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                                    std::int32_t tilesetId, std::int32_t n, std::int32_t r,
                                                    std::int32_t c) {
    if (!mProject) return nullptr;
    const BreakableWallNodeItem* record = mProject->FindBreakableWallNode(id);
    if (!record) return nullptr;
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/BreakableWall",
                                TileName("Breakable Wall", r, c, id) + " Cell" + Num(n), CellSprite(id), id, tilesetId,
                                CellTypes::IsBreakableWall, n, r, c);
    if (!obj) return nullptr;
    if (r >= 1 && c < layer.cells.Columns() - 1) AddBreakableWallShadows(obj, id);
    if (auto* renderer = obj->GetComponent<engine::SpriteRenderer>())
        renderer->sortingLayerName(SetSortingLayer(layer.id));
    auto* wall = obj->AddComponent<BreakableWallComponent>();
    wall->Initialise(mMangers.get());
    wall->Health(record->Health);
    return obj;
}

void SceneManagerComponent::AddBreakableWallShadows(GameObject* wall, std::int32_t id) {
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

GameObject* SceneManagerComponent::AddDoor(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                           std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mProject) return nullptr;
    const DoorNodeItem* record = mProject->FindDoorNode(id);
    const SoundNodeItem* sound = mProject->FindSoundNode(CellTypes::IsDoor);
    if (!record || !sound) return nullptr;
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Doors/Door",
                                TileName("Door", r, c, id) + " - Cell" + Num(n), CellSprite(id), id, tilesetId,
                                CellTypes::IsDoor, n, r, c);
    if (!obj) return nullptr;
    auto* door = obj->AddComponent<DoorComponent>();
    door->Initialise(mMangers.get());
    door->DoorType(record->DoorType);
    door->ClipName(sound->ClipName);
    for (const ColliderNodeItem& entry : record->Colliders) {
        auto* box = obj->AddComponent<engine::BoxCollider2D>();
        box->offset(entry.Offset);
        box->size(entry.Size);
    }
    return obj;
}

GameObject* SceneManagerComponent::AddChest(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                            std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mProject) return nullptr;
    const SoundNodeItem* sound = mProject->FindSoundNode(CellTypes::IsTresure);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Tresure", TileName("Tresure", r, c, id), CellSprite(id),
                                id, tilesetId, CellTypes::IsTresure, n, r, c);
    if (!obj) return nullptr;
    auto* chest = obj->AddComponent<TresureComponent>();
    chest->Points(100);
    chest->Initialise(mMangers.get());
    chest->ClipName(ClipOf(sound));
    chest->TresureType(TresureTypes::CHEST);
    return obj;
}

GameObject* SceneManagerComponent::AddFood(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                           std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mProject) return nullptr;
    const SoundNodeItem* sound = mProject->FindSoundNode(CellTypes::IsFood);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Food", TileName("Food", r, c, id), CellSprite(id), id,
                                tilesetId, CellTypes::IsFood, n, r, c);
    if (!obj) return nullptr;
    auto* food = obj->AddComponent<TresureComponent>();
    food->Initialise(mMangers.get());
    food->ClipName(ClipOf(sound));
    switch (id) {
    case 8:
        food->TresureType(TresureTypes::FOOD1);
        break;
    case 9:
        food->TresureType(TresureTypes::FOOD2);
        break;
    case 10:
        food->TresureType(TresureTypes::FOOD3);
        break;
    default:
        break; // left 0
    }
    food->Health(100);
    return obj;
}

GameObject* SceneManagerComponent::AddCider(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                            std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Cider", TileName("Cider", r, c, id), CellSprite(id), id,
                                tilesetId, CellTypes::IsCider, n, r, c);
    if (!obj) return nullptr;
    auto* cider = obj->AddComponent<TresureComponent>();
    cider->Initialise(mMangers.get());
    cider->Health(100);
    cider->TresureType(TresureTypes::CIDER);
    return obj;
}

GameObject* SceneManagerComponent::AddKey(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                          std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mProject) return nullptr;
    const SoundNodeItem* sound = mProject->FindSoundNode(CellTypes::IsKey);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Key", TileName("Key", -r, c, id), CellSprite(id), id,
                                tilesetId, CellTypes::IsKey, n, r, c);
    if (!obj) return nullptr;
    auto* key = obj->AddComponent<TresureComponent>();
    key->Initialise(mMangers.get());
    key->TresureType(TresureTypes::KEY);
    key->ClipName(ClipOf(sound));
    return obj;
}

GameObject* SceneManagerComponent::AddPotion(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                             std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    if (!mProject) return nullptr;
    const SoundNodeItem* sound = mProject->FindSoundNode(CellTypes::IsPotion);
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Potion", TileName("Potion", r, c, id), CellSprite(id),
                                id, tilesetId, CellTypes::IsPotion, n, r, c);
    if (!obj) return nullptr;
    auto* potion = obj->AddComponent<TresureComponent>();
    potion->Initialise(mMangers.get());
    potion->ClipName(ClipOf(sound));
    potion->TresureType(id == 19 ? TresureTypes::BLUEPOTION : TresureTypes::ORANGEPOTION);
    return obj;
}

GameObject* SceneManagerComponent::AddTeleporter(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                                 std::int32_t tilesetId, std::int32_t n, std::int32_t r,
                                                 std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Teleporter",
                                TileName("Teleporter", r, c, id) + " - Cell" + Num(n), CellSprite(id), id, tilesetId,
                                CellTypes::IsTeleporter, n, r, c);
    if (!obj) return nullptr;
    obj->AddComponent<TeleporterComponent>()->Initialise(mMangers.get());
    return obj;
}

void SceneManagerComponent::AddExit(const SpriteList* sheet, std::int32_t id, std::int32_t r, std::int32_t c) {
    GameObject* obj = DefineEntity(sheet, &gameObject(), "Prefabs/Objects/Exits/Exit", TileName("Exit", -r, c, id),
                                   CellPosition(r, c), CellSprite(id), true);
    if (!obj) return;
    auto* exit = obj->AddComponent<ExitComponent>();
    exit->Initialise(mMangers.get());
    exit->TileNumber(id);
}

GameObject* SceneManagerComponent::AddGenerator(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                                std::int32_t tilesetId, std::int32_t n, std::int32_t r,
                                                std::int32_t c) {
    if (!mProject) return nullptr;
    const GeneratorNodeItem* record = mProject->FindGeneratorNode(id);
    if (!record) {
        engine::Debug::Log("Cannot find generator cellnumber" + Num(id));
        return nullptr;
    }
    const std::int32_t picture = record->AlternativeTileNumber > 0 ? record->AlternativeTileNumber : id;
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Generator", TileName("Generator", -r, c, id),
                                CellSprite(picture), id, tilesetId, CellTypes::IsGenerator, n, r, c);
    if (!obj) return nullptr;
    auto* generator = obj->AddComponent<GeneratorComponent>();
    generator->Initialise(mMangers.get());
    generator->ThinkingRate(record->ThinkingRate);
    generator->TravelingRate(record->TravelingRate);
    generator->Mode(mMode);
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

GameObject* SceneManagerComponent::AddTrap(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                           std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Trap", TileName("Trap", r, c, id) + " - Cell" + Num(n),
                                CellSprite(id), id, tilesetId, CellTypes::IsTrap, n, r, c);
    if (!obj) return nullptr;
    auto* trap = obj->AddComponent<TrapComponent>();
    // The trap files count cells from 1.
    trap->CellNumber = n + 1;
    trap->Initialise(mMangers.get());
    return obj;
}

GameObject* SceneManagerComponent::AddPoison(const SpriteList* sheet, const LayerItem& layer, std::int32_t id,
                                             std::int32_t tilesetId, std::int32_t n, std::int32_t r, std::int32_t c) {
    GameObject* obj = BuildTile(sheet, layer, "Prefabs/Objects/Poison", TileName("Poison", r, c, id), CellSprite(id),
                                id, tilesetId, CellTypes::IsPoison, n, r, c);
    if (!obj) return nullptr;
    auto* poison = obj->AddComponent<TresureComponent>();
    poison->Initialise(mMangers.get());
    poison->Health(-100);
    poison->TresureType(TresureTypes::POISON);
    return obj;
}

void SceneManagerComponent::ClearLevel() {
    ClearMissiles();
    const std::vector<GameObject*> children = gameObject().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) GameObject::Destroy(*it);
}

bool SceneManagerComponent::IsTileEmpty(std::int32_t firstLayer, std::int32_t lastLayer, std::int32_t row,
                                        std::int32_t column) const {
    const LevelItem* level = Level();
    if (!level) return false;
    if (row < 0 || row >= level->mapheight || column < 0 || column >= level->mapwidth) return false;
    for (std::int32_t i = firstLayer; i <= lastLayer; ++i) {
        const LayerItem* layer = level->Layers.At(i);
        if (!layer) continue;
        const CellItem* cell = layer->cells.At(row, column);
        if (!cell) continue;
        GameObject* obj = cell->SceneObject.get();
        if (!obj) continue;
        const auto* detail = obj->GetComponent<DetailComponent>();
        if (!detail || detail->CellType() == CellTypes::IsFloor) continue;
        return false;
    }
    return true;
}

} // namespace Scenes::GameScene
