#pragma once
// What a trap does to the maze when it fires, over any grid of layers: the game runs it on the
// scene objects of the level cells, the level checker on its own copy of the level, so the two
// always agree on what a trap leaves behind.
//
// A firing first removes every one of the trap's own cells from the trap layer (the layer with id
// 4), so it fires once, then carries out its tasks in order. A task works on one layer, cell by
// cell, and never fills an empty cell: it removes the object there, and an Update builds a floor,
// wall or breakable wall in its place. Breakable walls of tile 53 and 54 take their shape from the
// neighbours as they are at that moment: cells handled earlier in the firing already hold their new
// objects, later ones still hold their old ones.
#include <cstdint>

#include "data/TrapNodeItem.h"
#include "data/Vocabulary.h"

namespace murkhold {

// The maze as a trap sees it. Layers are counted by their position in the level's layer list.
class TrapGrid {
public:
    virtual ~TrapGrid() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual std::int32_t LayerCount() const = 0;
    // The position of the layer with id 4, or -1 when the level has none.
    virtual std::int32_t TrapLayer() const = 0;
    virtual bool HasObject(std::int32_t layer, std::int32_t row, std::int32_t column) const = 0;
    // Removes the object of the cell (if any) and leaves the cell empty.
    virtual void Clear(std::int32_t layer, std::int32_t row, std::int32_t column) = 0;
    // Builds `role` (floor, wall or breakable wall) with `tile` of the task's tileset into the empty
    // cell; true when something was built (a breakable wall without a definition is not).
    virtual bool Build(const TaskNodeItem& task, std::int32_t layer, std::int32_t row, std::int32_t column,
                       CellTypes role, std::int32_t tile) = 0;
};

// What one firing changed.
struct TrapFiringResult {
    std::int32_t platesRemoved = 0; // trap cells taken off the trap layer
    std::int32_t cellsCleared = 0;  // task cells whose object went
    std::int32_t cellsBuilt = 0;    // task cells that got a new object
};

class TrapFiring {
public:
    // The breakable-wall piece an Update of tile 53 (vertical run) or 54 (horizontal run) builds,
    // by whether the first neighbour (above for 53, left for 54) and the second (below, right) hold
    // an object. Other tiles are built as they are.
    static constexpr std::int32_t ShapeBreakableWall(std::int32_t tile, bool first, bool second) {
        if (tile != 53 && tile != 54) return tile;
        if (first && second) return tile;
        if (!first && !second) return 63;
        if (tile == 53) return first ? 11 : 12;
        return first ? 56 : 55;
    }

    // Carries out a firing of `trap` on `grid`.
    static TrapFiringResult Fire(const TrapNodeItem& trap, TrapGrid& grid) {
        TrapFiringResult result;
        const std::int32_t w = grid.Width(), h = grid.Height();
        auto inside = [&](std::int32_t n) { return n >= 1 && n <= w * h; };
        const std::int32_t plates = grid.TrapLayer();
        if (plates >= 0)
            for (std::int32_t n : trap.CellNumbers) {
                if (!inside(n)) continue;
                const std::int32_t r = (n - 1) / w, c = (n - 1) % w;
                if (grid.HasObject(plates, r, c)) ++result.platesRemoved;
                grid.Clear(plates, r, c);
            }
        for (const TaskNodeItem& task : trap.Tasks) {
            const std::int32_t layer = task.LayerIndex;
            if (layer < 0 || layer >= grid.LayerCount()) continue;
            for (std::int32_t n : task.CellNumbers) {
                if (!inside(n)) continue;
                const std::int32_t r = (n - 1) / w, c = (n - 1) % w;
                if (!grid.HasObject(layer, r, c)) continue; // a task never fills an empty cell
                grid.Clear(layer, r, c);
                ++result.cellsCleared;
                if (task.TaskType != TaskTypes::Update) continue;
                std::int32_t tile = task.TileNumber;
                if (task.CellType == CellTypes::IsBreakableWall) {
                    const bool vertical = tile == 53;
                    const bool first = vertical ? r > 0 && grid.HasObject(layer, r - 1, c)
                                                : c > 0 && grid.HasObject(layer, r, c - 1);
                    const bool second = vertical ? r + 1 < h && grid.HasObject(layer, r + 1, c)
                                                 : c + 1 < w && grid.HasObject(layer, r, c + 1);
                    tile = ShapeBreakableWall(tile, first, second);
                }
                switch (task.CellType) {
                case CellTypes::IsBreakableWall:
                case CellTypes::IsWall:
                case CellTypes::IsFloor:
                    if (grid.Build(task, layer, r, c, task.CellType, tile)) ++result.cellsBuilt;
                    break;
                default:
                    break; // any other role builds nothing: the cell stays empty
                }
            }
        }
        return result;
    }
};

} // namespace murkhold
