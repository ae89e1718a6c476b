#pragma once
// Which doors one key opens, over any grid: the game opens them on the field, the level checker on
// its copy of the level. The touched door opens, and the opening spreads to the neighbouring doors
// (up, down, left, right) of the touched door's direction or of both directions, and on through
// them; it stops at anything else. A key on a door of both directions opens only the connected
// doors of both directions.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "data/Vocabulary.h"

namespace murkhold {

class DoorRun {
public:
    // TypeAt: std::optional<DoorTypes>(row, column), nothing where the cell holds no door.
    // Gives the cells of the run in the order they open, each once. Works through a list of cells
    // to visit, so a run as long as the map does not deepen the call stack.
    template <class TypeAt>
    static std::vector<std::pair<std::int32_t, std::int32_t>> Cells(std::int32_t width, std::int32_t height,
                                                                    DoorTypes t, std::int32_t row,
                                                                    std::int32_t column, TypeAt&& typeAt) {
        std::vector<std::pair<std::int32_t, std::int32_t>> run;
        std::vector<char> opened(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        std::vector<std::pair<std::int32_t, std::int32_t>> pending{{row, column}};
        while (!pending.empty()) {
            const auto [r, c] = pending.back();
            pending.pop_back();
            if (r < 0 || r >= height || c < 0 || c >= width) continue;
            char& done = opened[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(c)];
            if (done) continue;
            const std::optional<DoorTypes> here = typeAt(r, c);
            if (!here || (*here != t && *here != DoorTypes::Both)) continue;
            done = 1;
            run.emplace_back(r, c);
            // Pushed in reverse, so the run spreads up, down, left and right, in that order.
            pending.emplace_back(r, c + 1);
            pending.emplace_back(r, c - 1);
            pending.emplace_back(r + 1, c);
            pending.emplace_back(r - 1, c);
        }
        return run;
    }
};

} // namespace murkhold
