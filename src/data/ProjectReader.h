#pragma once
// Reads the project file of a level set ("murkhold" + map type) and, with NodeReader, the six
// definition files, into a Project.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Project.h"
#include "data/Vocabulary.h"
#include "engine/core/Xml.h"

namespace murkhold {

class ProjectReader {
public:
    // Builds the Project of a level set. When no document results (the name belongs to a resource
    // that is not text) nothing is made and the result is false. Otherwise a new Project replaces
    // `project` before anything is read, then layers, cell types, tilesets, the number of levels
    // and the six definition lists are filled in that order. A malformed file throws
    // DataFormatError; the Project keeps what was read before the fault.
    static bool LoadProject(MapTypes mapType, std::unique_ptr<Project>& project);

    // The readers of the project document; `resource` names the file in error messages.
    // Each gives nullopt when its path selects nothing.
    static std::optional<LayersCollection> FindLayerNodes(const engine::XmlDocument& doc,
                                                          std::string_view resource);
    static std::optional<CellTypesCollection> FindCellTypeNodes(const engine::XmlDocument& doc,
                                                                std::string_view resource);
    static std::optional<TileSetsCollection> FindTileSetNodes(const engine::XmlDocument& doc,
                                                              std::string_view resource);
    // The tileset cells whose name holds no number (the level builder leaves such a cell out), one
    // line each: "tileset 2 cell 7: cell name "Wall" holds no number". LoadProject logs them.
    static std::vector<std::string> CellNameFaults(const TileSetsCollection& tilesets);
    // "project/levels/Count", 0 when absent.
    static std::int32_t FindNumberOfLevelsNode(const engine::XmlDocument& doc, std::string_view resource);
};

} // namespace murkhold
