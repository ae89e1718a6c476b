#pragma once
// Writes a level as the game's level file and trap file.
#include <string>

#include "levelc/LevelModel.h"

namespace levelc {

class LevelXmlWriter {
public:
    // The level file: header, then every layer with all of its rows, each row W cell texts
    // ("tileset|cell", or nothing for an empty cell) joined by commas. Every layer keeps all its
    // rows, so that layer indexes stay those of the project and every cell is present.
    // `sourceName` goes into a comment at the top.
    static std::string LevelXml(const LevelModel& level, const std::string& sourceName);
    // The trap file; a level without traps gets one without trap elements, which the game reads
    // as no traps.
    static std::string TrapXml(const LevelModel& level, const std::string& sourceName);
};

} // namespace levelc
