#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "data/TrapFiring.h"

using namespace murkhold;

namespace {

// A maze of W x H cells on a few layers; a cell holds a tile number or nothing (0).
class FakeGrid final : public TrapGrid {
public:
    FakeGrid(int width, int height, int layers, int trapLayer)
        : w(width), h(height), trapLayer(trapLayer),
          tiles(static_cast<std::size_t>(layers),
                std::vector<int>(static_cast<std::size_t>(width * height))) {}
    std::int32_t Width() const override { return w; }
    std::int32_t Height() const override { return h; }
    std::int32_t LayerCount() const override { return static_cast<std::int32_t>(tiles.size()); }
    std::int32_t TrapLayer() const override { return trapLayer; }
    bool HasObject(std::int32_t layer, std::int32_t r, std::int32_t c) const override {
        return At(layer, r, c) != 0;
    }
    void Clear(std::int32_t layer, std::int32_t r, std::int32_t c) override { At(layer, r, c) = 0; }
    bool Build(const TaskNodeItem&, std::int32_t layer, std::int32_t r, std::int32_t c, CellTypes role,
               std::int32_t tile) override {
        At(layer, r, c) = tile;
        built.push_back({r, c, role});
        return true;
    }
    int& At(int layer, int r, int c) {
        return tiles[static_cast<std::size_t>(layer)][static_cast<std::size_t>(r * w + c)];
    }
    int At(int layer, int r, int c) const {
        return tiles[static_cast<std::size_t>(layer)][static_cast<std::size_t>(r * w + c)];
    }

    int w, h, trapLayer;
    std::vector<std::vector<int>> tiles;
    std::vector<std::tuple<int, int, CellTypes>> built;
};

TaskNodeItem Task(TaskTypes type, std::vector<std::int32_t> cells, CellTypes role = CellTypes::NotApplicable,
                  std::int32_t tile = 0) {
    TaskNodeItem t;
    t.TaskType = type;
    t.CellNumbers = std::move(cells);
    t.CellType = role;
    t.TileNumber = tile;
    return t;
}

} // namespace

TEST(TrapFiring, EveryPlateOfTheTrapGoesFromTheTrapLayer) {
    FakeGrid grid(10, 3, 2, 1);
    grid.At(1, 0, 4) = 50;
    grid.At(1, 0, 5) = 50;
    grid.At(1, 1, 5) = 50; // a plate of another trap
    TrapNodeItem trap;
    trap.CellNumbers = {5, 6}; // row 0, columns 4 and 5
    const TrapFiringResult result = TrapFiring::Fire(trap, grid);
    EXPECT_EQ(result.platesRemoved, 2);
    EXPECT_EQ(grid.At(1, 0, 4), 0);
    EXPECT_EQ(grid.At(1, 0, 5), 0);
    EXPECT_EQ(grid.At(1, 1, 5), 50);

    // A level without a trap layer keeps its plates: the trap fires again on the next touch.
    FakeGrid noLayer(10, 3, 2, -1);
    noLayer.At(1, 0, 4) = 50;
    EXPECT_EQ(TrapFiring::Fire(trap, noLayer).platesRemoved, 0);
    EXPECT_EQ(noLayer.At(1, 0, 4), 50);
}

TEST(TrapFiring, TasksRunInOrderAndNeverFillAnEmptyCell) {
    FakeGrid grid(10, 4, 1, -1);
    grid.At(0, 2, 0) = 20;
    grid.At(0, 2, 2) = 20; // (2,1) is empty
    grid.At(0, 3, 5) = 20;
    grid.At(0, 3, 6) = 20;
    TrapNodeItem trap;
    trap.Tasks.push_back(Task(TaskTypes::Update, {21, 22, 23}, CellTypes::IsWall, 7));
    trap.Tasks.push_back(Task(TaskTypes::Delete, {36, 37, 38}));
    // Runs after the walls went up: it deletes the wall the first task built.
    trap.Tasks.push_back(Task(TaskTypes::Delete, {21}));
    trap.Tasks.push_back(Task(TaskTypes::Update, {0, 41, -3, 9999}, CellTypes::IsWall, 7)); // off the map
    const TrapFiringResult result = TrapFiring::Fire(trap, grid);
    EXPECT_EQ(grid.At(0, 2, 0), 0);
    EXPECT_EQ(grid.At(0, 2, 1), 0); // stayed empty
    EXPECT_EQ(grid.At(0, 2, 2), 7);
    EXPECT_EQ(grid.At(0, 3, 5), 0);
    EXPECT_EQ(grid.At(0, 3, 6), 0);
    EXPECT_EQ(result.cellsBuilt, 2);
    EXPECT_EQ(result.cellsCleared, 2 + 2 + 1);

    // A task on a layer the level does not have is skipped.
    TrapNodeItem far;
    far.Tasks.push_back(Task(TaskTypes::Delete, {21}));
    far.Tasks.back().LayerIndex = 3;
    grid.At(0, 2, 0) = 20;
    TrapFiring::Fire(far, grid);
    EXPECT_EQ(grid.At(0, 2, 0), 20);
}

TEST(TrapFiring, BreakableWallsTakeTheirShapeFromTheNeighboursOfTheMoment) {
    // Three cells of one column, each holding something: the top one sees nothing above and the
    // old object below (12), the middle one a new wall above and an old object below (53), the
    // bottom one a new wall above and nothing below (11).
    FakeGrid grid(3, 5, 1, -1);
    for (int r = 1; r <= 3; ++r)
        grid.At(0, r, 1) = 20;
    TrapNodeItem trap;
    trap.Tasks.push_back(Task(TaskTypes::Update, {5, 8, 11}, CellTypes::IsBreakableWall, 53));
    TrapFiring::Fire(trap, grid);
    EXPECT_EQ(grid.At(0, 1, 1), 12);
    EXPECT_EQ(grid.At(0, 2, 1), 53);
    EXPECT_EQ(grid.At(0, 3, 1), 11);

    // The whole table, and a plain wall or floor keeps its tile.
    struct Case {
        int tile;
        bool first, second;
        int shaped;
    };
    for (const Case& c : {Case{53, false, false, 63}, Case{53, true, false, 11}, Case{53, false, true, 12},
                          Case{53, true, true, 53}, Case{54, false, false, 63}, Case{54, true, false, 56},
                          Case{54, false, true, 55}, Case{54, true, true, 54}, Case{7, false, false, 7}})
        EXPECT_EQ(TrapFiring::ShapeBreakableWall(c.tile, c.first, c.second), c.shaped)
            << c.tile << c.first << c.second;
    FakeGrid walls(3, 1, 1, -1);
    walls.At(0, 0, 1) = 20;
    TrapNodeItem plain;
    plain.Tasks.push_back(Task(TaskTypes::Update, {2}, CellTypes::IsWall, 53));
    TrapFiring::Fire(plain, walls);
    EXPECT_EQ(walls.At(0, 0, 1), 53);
}
