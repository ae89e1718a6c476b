#pragma once
// One trap of a level: the cells that fire it and the tasks it carries out, in order.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/TaskNodeItem.h"

namespace murkhold {

struct TrapNodeItem {
    std::vector<std::int32_t> CellNumbers;
    std::vector<TaskNodeItem> Tasks;

    bool Contains(std::int32_t cellNumber) const {
        return std::find(CellNumbers.begin(), CellNumbers.end(), cellNumber) != CellNumbers.end();
    }
};

} // namespace murkhold
