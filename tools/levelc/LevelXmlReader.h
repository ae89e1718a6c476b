#pragma once
// Reads a level file and its trap file back into a LevelModel, by the rules the game reads them
// with (a layer without rows is not kept; cells no row reaches are empty). Throws LevelError for a
// file the game would refuse.
#include <filesystem>
#include <string>

#include "levelc/LevelModel.h"

namespace levelc {

class LevelXmlReader {
public:
    // `trapXml` may be empty: the level has no traps. The names are for messages.
    static LevelModel FromText(const std::string& levelName, const std::string& levelXml,
                               const std::string& trapName, const std::string& trapXml);
    // Reads the files; a trap file that does not exist means no traps.
    static LevelModel Load(const std::filesystem::path& levelFile, const std::filesystem::path& trapFile);
};

} // namespace levelc
