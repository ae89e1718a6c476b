#pragma once
// A level as the game reads it: a header, layers of W x H cells (tileset id, cell id) in drawing
// order, and the traps. The compiler fills it from a source and writes it out; the checker reads it
// back from the level and trap files.
#include <string>
#include <vector>

namespace levelc {

struct Tile {
    int tileset = 0;
    int cell = 0;
    bool Empty() const { return tileset <= 0 || cell <= 0; }
    bool operator==(const Tile&) const = default;
};

struct LevelLayer {
    int id = 0;
    std::vector<Tile> cells; // row by row, W x H
};

enum class TaskType : int { Delete = 1, Update = 2 };

struct TrapTask {
    TaskType type = TaskType::Delete;
    // 1-based cell numbers (r * W + c + 1), in order; a range "a-b" is kept as written when the
    // compiler made it, and expanded when the checker read it.
    std::vector<int> cellNumbers;
    std::vector<std::pair<int, int>> ranges; // what the trap file lists: (first, last) pairs
    int layerIndex = 0;
    int tilesetId = 0;
    int cellType = 0;
    int tileNumber = 0;
};

struct Trap {
    char label = 0; // its character on the map (compiler only)
    std::vector<int> cellNumbers;
    std::vector<TrapTask> tasks;
};

struct LevelModel {
    int id = 0;
    std::string name;
    std::string designer;
    std::string description;
    std::string mapType;
    int width = 0;  // W, columns
    int height = 0; // H, rows
    int cellWidth = 16;
    int cellHeight = 16;
    std::vector<LevelLayer> layers;
    std::vector<Trap> traps;

    int CellCount() const { return width * height; }
    int Index(int row, int col) const { return row * width + col; }
    bool Inside(int row, int col) const { return row >= 0 && row < height && col >= 0 && col < width; }
    // The index of the first layer with this id, or -1.
    int LayerIndexOf(int layerId) const;
};

} // namespace levelc
