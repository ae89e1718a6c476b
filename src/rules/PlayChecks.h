#pragma once
// What the level flow checks before it builds a level: that the progress record it reads can be
// played (it reads whole and names a hero) and that the level file it is about to read is there.
// When either fails the game scene leaves for the main menu with a line for the player instead of
// building an impossible level (level 0 with no health, a field without its hero, a black field).
#include <cstdint>
#include <string>

#include "data/Vocabulary.h"

namespace murkhold {

class DeviceState;

class PlayChecks {
public:
    // Reads the record from its file. False, having left for the menu, when the file is damaged;
    // the file is left as it is.
    static bool ReadRecord(DeviceState& record);
    // False, having left for the menu, when the level set has no file for that level.
    static bool LevelFileThere(MapTypes mapType, std::int32_t level);
    // The line shown for a missing level.
    static std::string MissingLevelMessage(MapTypes mapType, std::int32_t level);
};

} // namespace murkhold
