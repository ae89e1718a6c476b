#pragma once
// Where the exits of a level set lead: the exit tiles (cell ids of tileset 3) that jump to a fixed
// level, read from "murkhold<map type>Exits" beside the level set's project file. An exit tile the
// table does not name leads to the next level, and so does every exit of a set without a table.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "data/Vocabulary.h"

namespace murkhold {

class ExitTable {
public:
    // The table of the level set; empty when the set has none. A malformed file throws
    // DataFormatError.
    static ExitTable Load(MapTypes mapType);
    // The same from a resource name.
    static ExitTable LoadResource(std::string_view resource);

    // The level an exit of this tile number leads to; none for an ordinary exit.
    std::optional<std::int16_t> LevelFor(std::int32_t tileNumber) const;
    void Add(std::int32_t tileNumber, std::int16_t level) { mTargets[tileNumber] = level; }
    bool Empty() const { return mTargets.empty(); }

private:
    std::map<std::int32_t, std::int16_t> mTargets;
};

} // namespace murkhold
