#pragma once
// Reads level files ("Levels/<map type>/<level name>") and trap files ("Traps/<map type>/<level
// name>") into the level model.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "data/CellGrid.h"
#include "data/LevelBuildHooks.h"
#include "data/Project.h"
#include "data/TrapNodeItem.h"
#include "data/Vocabulary.h"

namespace murkhold {

class LevelReader {
public:
    // Reads the level `levelName` ("level" + number) of a level set into project.Level, handing each
    // kept layer to the hooks as soon as it is read, then reads its traps. False when no document
    // results (the name belongs to a resource that is not text); nothing changes then.
    // Throws DataFormatError when the file is missing (its empty document has no "level" element,
    // and no level is made) or malformed: then project.Level holds the layers read and built so far,
    // and no traps.
    static bool LoadLevel(Project& project, MapTypes mapType, std::string_view levelName,
                          LevelBuildHooks* hooks = nullptr);

    // The traps of a level; nullopt when the trap file is missing or holds no "traps/trap".
    // A malformed trap file throws DataFormatError.
    static std::optional<std::vector<TrapNodeItem>> LoadTrapNodes(MapTypes mapType,
                                                                  std::string_view levelName);
    static std::optional<std::vector<TrapNodeItem>> LoadTrapNodesFrom(std::string_view resource);

    // Splits one row text at its commas into the next row of `grid`. Each piece is an empty cell
    // (nothing at all) or "tileset id | cell id" with optional white space around each number;
    // anything after a second bar is ignored. On a fault gives false with the reason in `problem`
    // and leaves the grid's row partly filled.
    static bool ReadRow(std::string_view text, CellGrid& grid, std::string& problem);

    // The most cell numbers one trap file may list once its ranges are expanded.
    static constexpr std::int64_t MaxTrapCellNumbers = std::int64_t{1} << 22;
};

} // namespace murkhold
