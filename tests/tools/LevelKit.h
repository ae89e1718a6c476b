#pragma once
// Helpers for the tests of the level compiler and checker: the shipped Arcade project, and level
// sources compiled from text.
#include <filesystem>
#include <map>
#include <string>

#include "levelc/LevelCompiler.h"
#include "levelc/LevelSource.h"
#include "levelc/ProjectInfo.h"

namespace levelkit {

inline std::filesystem::path Assets() { return MURKHOLD_TEST_ASSETS; }

inline const levelc::ProjectInfo& ArcadeProject() {
    static const levelc::ProjectInfo project =
        levelc::ProjectInfo::Load(Assets() / "murkholdArcade.xml", Assets() / "Nodes");
    return project;
}

// A level source around `map` (rows joined by new lines) with the given legend and trap lines.
inline std::string Source(const std::string& map, const std::string& legend = "",
                          const std::string& traps = "") {
    std::string text =
        "[level]\nid = 1\nname = Test\nmaptype = Arcade\n[legend]\n" + legend + "[map]\n" + map;
    if (!traps.empty()) text += "[traps]\n" + traps;
    return text;
}

inline levelc::LevelSource Parse(const std::string& text,
                                 const std::map<std::string, std::string>& files = {}) {
    return levelc::LevelSource::Parse("test.txt", text,
                                      [files](const std::string& name) -> std::optional<std::string> {
                                          auto it = files.find(name);
                                          if (it == files.end()) return std::nullopt;
                                          return it->second;
                                      });
}

inline levelc::LevelModel Compile(const std::string& text,
                                  const std::map<std::string, std::string>& files = {}) {
    return levelc::LevelCompiler::Compile(Parse(text, files), ArcadeProject());
}

// The cell ids of one layer (by id) as rows of numbers, 0 for an empty cell.
inline std::vector<std::vector<int>> Cells(const levelc::LevelModel& level, int layerId) {
    std::vector<std::vector<int>> out(level.height, std::vector<int>(level.width));
    const levelc::LevelLayer& layer = level.layers[level.LayerIndexOf(layerId)];
    for (int r = 0; r < level.height; ++r)
        for (int c = 0; c < level.width; ++c)
            out[r][c] = layer.cells[level.Index(r, c)].cell;
    return out;
}

} // namespace levelkit
