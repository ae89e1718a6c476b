/*
 * Carries out a trap's firing on the level being played and makes it seen and heard. TrapCollision
 * turns a touched cell number into a trap entry, and Fire runs the shared TrapFiring rule against
 * a FieldTrapGrid, which answers the rule from the level's cells and does its clearing and
 * building with the help of the level builder. The grid notes the positions it clears; afterwards
 * Fire reads them, with the result's counts, to choose a sound and place dust. Without a current
 * level both return an empty result.
 */
#include "rules/Traps.h"

#include <optional>
#include <string>
#include <vector>

#include "actors/TrapComponent.h"
#include "engine/core/GameObject.h"
#include "rules/GameContext.h"
#include "world/LevelBuilder.h"

namespace Scenes::GameScene {

using namespace murkhold;

namespace {

// The level's cells and scene objects as a trap sees them. Made for one firing, so the sprite sheet
// it keeps (the last tileset a task built from) lasts that firing only.
class FieldTrapGrid final : public TrapGrid {
public:
    FieldTrapGrid(GameContext& game, LevelItem& level) : mGame(game), mLevel(level) {
        const LevelItem::LayerItem* plates = level.FindLayer(4);
        // An index of -1 stands for a level that has no such layer.
        mTrapLayer = plates ? plates->index() : -1;
    }

    std::int32_t Width() const override { return mLevel.mapwidth; }
    std::int32_t Height() const override { return mLevel.mapheight; }
    std::int32_t LayerCount() const override { return static_cast<std::int32_t>(mLevel.Layers.size()); }
    std::int32_t TrapLayer() const override { return mTrapLayer; }

    // A floor is a tile of the builder's floor layer, not an object: it counts as one here.
    bool HasObject(std::int32_t layer, std::int32_t row, std::int32_t column) const override {
        const LevelItem::LayerItem* l = mLevel.Layers.At(layer);
        const CellItem* cell = l ? l->cells.At(row, column) : nullptr;
        if (!cell) return false;
        if (cell->SceneObject.get() != nullptr) return true;
        return mGame.Builder && mGame.Builder->HasFloor(layer, row, column);
    }

    void Clear(std::int32_t layer, std::int32_t row, std::int32_t column) override {
        LevelItem::LayerItem* l = mLevel.Layers.At(layer);
        CellItem* cell = l ? l->cells.At(row, column) : nullptr;
        if (!cell) return;
        // The object is taken first and the floor only when there is no object, so one call
        // removes at most one of the two.
        if (engine::GameObject* obj = cell->SceneObject.get()) {
            engine::GameObject::Destroy(obj);
            Changed(row, column);
        } else if (mGame.Builder && mGame.Builder->ClearFloor(layer, row, column)) {
            Changed(row, column);
        }
        // Dropping the reference here lets a later HasObject in the same firing see the object
        // gone, whenever Destroy takes effect.
        cell->SceneObject.reset();
    }

    bool Build(const TaskNodeItem& task, std::int32_t layer, std::int32_t row, std::int32_t column,
               CellTypes role, std::int32_t tile) override {
        LevelItem::LayerItem* l = mLevel.Layers.At(layer);
        CellItem* cell = l ? l->cells.At(row, column) : nullptr;
        if (!cell) return false;
        // Loads the sheet only when the tileset differs from the last one. The optional starts
        // empty, so the first task loads whatever its id is; an unknown tileset is remembered too,
        // with an empty sheet.
        if (mSheetTileset != task.TilesetID) {
            mSheetTileset = task.TilesetID;
            const Project* project = mGame.Definitions.get();
            const TileSetItem* tileset = project ? project->FindTileSet(task.TilesetID) : nullptr;
            mSheet = tileset ? engine::SpriteSheet::LoadAll(tileset->SheetResource())
                             : engine::SpriteSheet::SpriteList{};
        }
        LevelBuilder* builder = mGame.Builder;
        // A floor belongs to the builder's layer, so the cell's SceneObject is left alone and
        // HasObject finds the floor through HasFloor.
        if (role == CellTypes::IsFloor)
            return builder &&
                   builder->AddFloor(&mSheet, *l, tile, task.TilesetID, task.CellNumber, row, column);
        engine::GameObject* built = nullptr;
        if (builder) switch (role) {
            case CellTypes::IsWall:
                built = builder->AddWall(&mSheet, *l, tile, task.TilesetID, task.CellNumber, row, column);
                break;
            case CellTypes::IsBreakableWall:
                built = builder->AddBreakableWall(&mSheet, *l, tile, task.TilesetID, task.CellNumber, row,
                                                  column);
                break;
            default:
                break;
            }
        cell->SceneObject = built;
        return built != nullptr;
    }

    const std::vector<engine::Vector3>& ChangedCells() const { return mChanged; }

private:
    // Notes a cell's field position once, however often it changes: row 3, column 5 becomes (5,
    // -3, 0), as rows run downwards. Whole numbers make the exact float comparison sound, and
    // without it a cell would get several dust clouds.
    void Changed(std::int32_t row, std::int32_t column) {
        const engine::Vector3 at{static_cast<float>(column), static_cast<float>(-row), 0};
        for (const engine::Vector3& p : mChanged)
            if (p.x == at.x && p.y == at.y) return;
        mChanged.push_back(at);
    }

    GameContext& mGame;
    LevelItem& mLevel;
    std::int32_t mTrapLayer = -1;
    std::optional<std::int32_t> mSheetTileset;
    engine::SpriteSheet::SpriteList mSheet;
    std::vector<engine::Vector3> mChanged;
};

} // namespace

void AddEffect(GameContext& game, std::string_view path, engine::Vector3 position) {
    if (game.Builder) game.Builder->DefineEntity(nullptr, game.Parent, path, "Effect", position, {}, true);
}

TrapFiringResult Traps::TrapCollision(const TrapComponent& trap) {
    LevelItem* level = mGame.Level();
    const TrapNodeItem* node = level ? level->FindTrapNode(trap.CellNumber) : nullptr;
    if (!node) return {};
    return Fire(*node);
}

TrapFiringResult Traps::Fire(const TrapNodeItem& trap) {
    LevelItem* level = mGame.Level();
    if (!level) return {};
    FieldTrapGrid grid(mGame, *level);
    const TrapFiringResult result = TrapFiring::Fire(trap, grid);
    const Project* project = mGame.Definitions.get();
    const SoundNodeItem* clack = project ? project->FindSoundNode(CellTypes::IsTrap) : nullptr;
    // Rewriting the maze outranks the plates: with 2 plates removed and 1 cell cleared only the
    // rumble plays, while 2 plates and no other change give the clack, if the project names a clip
    // for it.
    if (result.cellsCleared > 0 || result.cellsBuilt > 0) {
        mGame.PlaySound(RumbleClip);
        // Dust over every cell that moved, the plates included.
        const auto& changed = grid.ChangedCells();
        // With 60 noted cells the first 48 get dust, in the order they were noted.
        for (std::size_t i = 0; i < changed.size() && i < static_cast<std::size_t>(MaxDust); ++i)
            AddEffect(mGame, DustTemplate, changed[i]);
    } else if (result.platesRemoved > 0 && clack && !clack->ClipName.empty()) {
        mGame.PlaySound(clack->ClipName);
    }
    return result;
}

} // namespace Scenes::GameScene
