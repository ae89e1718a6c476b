#pragma once
// One task of a trap: delete the objects of some cells of a layer, or replace them by new tiles.
#include <cstdint>
#include <vector>

#include "data/Vocabulary.h"

namespace murkhold {

struct TaskNodeItem {
    TaskTypes TaskType = TaskTypes{0};
    // 1-based cell numbers (row by row from the top left), ranges already expanded.
    std::vector<std::int32_t> CellNumbers;
    // Handed on as the cell number of the objects a task builds; the reader leaves it 0.
    std::int32_t CellNumber = 0;
    std::int32_t LayerIndex = 0;
    std::int32_t TilesetID = 0;
    CellTypes CellType = CellTypes::NotApplicable;
    std::int32_t TileNumber = 0;
    std::int32_t AlternativeTilenumber = -1;
};

} // namespace murkhold
