/*
 * Collects the facts about a level set from its project XML and three definition files, and
 * answers lookups on them. Load reads the files and passes their texts to FromText, which fills
 * the maps and sets. The role of a cell is keyed by tileset and cell together, but doors,
 * breakable walls and generators are keyed by the cell id alone. BuiltRole joins the two sources,
 * lowering a role to NotApplicable where its definition is absent.
 */
#include "levelc/ProjectInfo.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "levelc/LevelError.h"
#include "levelc/TextUtil.h"

namespace levelc {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Nodes are only handles into their document, so a caller must keep the returned document in a
// variable for as long as it uses them.
pugi::xml_document Parse(const std::string& name, const std::string& text) {
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_buffer(text.data(), text.size());
    if (!ok) throw LevelError(SourcePos{name, 0, 0}, std::string("not well-formed XML: ") + ok.description());
    return doc;
}

int RequiredInt(const std::string& name, const pugi::xml_node& parent, const char* element) {
    pugi::xml_node node = parent.child(element);
    if (!node)
        throw LevelError(SourcePos{name, 0, 0},
                         std::string("<") + parent.name() + "> without <" + element + ">");
    std::optional<int> value = TextUtil::ParseInt(node.child_value());
    if (!value)
        throw LevelError(SourcePos{name, 0, 0},
                         std::string("<") + element + "> is not an integer: \"" + node.child_value() + "\"");
    return *value;
}

} // namespace

ProjectInfo ProjectInfo::Load(const std::filesystem::path& projectFile,
                              const std::filesystem::path& nodesDir) {
    std::optional<std::string> project = ReadFile(projectFile);
    if (!project) throw LevelError(SourcePos{projectFile.string(), 0, 0}, "cannot read the project file");
    // A file that cannot be opened becomes an empty text, which FromText skips.
    auto optional = [&](const char* file) { return ReadFile(nodesDir / file).value_or(std::string()); };
    return FromText(projectFile.stem().string(), *project, optional("Doors.xml"),
                    optional("BreakableWalls.xml"), optional("Generators.xml"));
}

ProjectInfo ProjectInfo::FromText(const std::string& projectName, const std::string& projectXml,
                                  const std::string& doorsXml, const std::string& breakableWallsXml,
                                  const std::string& generatorsXml) {
    ProjectInfo info;
    const std::string prefix = "murkhold";
    // The prefix is matched at the start in any case, but the rest is cut from the name as given:
    // "MurkholdZXSpectrum" also yields "ZXSpectrum". Without the prefix the map type stays empty.
    if (TextUtil::Lower(projectName).rfind(prefix, 0) == 0) info.mMapType = projectName.substr(prefix.size());

    pugi::xml_document doc = Parse(projectName, projectXml);
    pugi::xml_node root = doc.child("project");
    if (!root) throw LevelError(SourcePos{projectName, 0, 0}, "no <project> element");

    std::vector<std::pair<int, int>> layers; // (sortorder, id)
    for (pugi::xml_node layer : root.child("layers").children("layer"))
        layers.emplace_back(RequiredInt(projectName, layer, "sortorder"),
                            RequiredInt(projectName, layer, "id"));
    // The sort must be stable to keep file order among equal sort orders: (2,7), (1,4), (2,3)
    // gives the ids 4, 7, 3.
    std::stable_sort(layers.begin(), layers.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& l : layers)
        info.mLayerIds.push_back(l.second);

    for (pugi::xml_node tileset : root.child("tilesets").children("tileset")) {
        const int id = RequiredInt(projectName, tileset, "id");
        for (pugi::xml_node cell : tileset.child("cells").children("cell")) {
            const int cellId = RequiredInt(projectName, cell, "id");
            // A cell without a celltypeid is still entered, with role 0, so HasCell finds it.
            int role = 0;
            if (cell.child("celltypeid")) role = RequiredInt(projectName, cell, "celltypeid");
            // emplace keeps the first entry when a tileset and cell pair is repeated, whereas
            // SetRole overwrites.
            info.mRoles.emplace(std::make_pair(id, cellId), static_cast<CellRole>(role));
        }
    }
    // The count is optional and stays 0 when absent, but one that is present must be an integer.
    if (pugi::xml_node count = root.child("levels").child("Count")) {
        std::optional<int> n = TextUtil::ParseInt(count.child_value());
        if (!n) throw LevelError(SourcePos{projectName, 0, 0}, "<Count> is not an integer");
        info.mNumberOfLevels = *n;
    }

    // The empty check is needed because pugixml reports a text without a root element as an error,
    // and Parse would throw.
    if (!doorsXml.empty()) {
        pugi::xml_document doors = Parse("Nodes/Doors", doorsXml);
        for (pugi::xml_node door : doors.child("doors").children("door"))
            info.mDoorTypes.emplace(RequiredInt("Nodes/Doors", door, "tilenumber"),
                                    static_cast<DoorType>(RequiredInt("Nodes/Doors", door, "doortypeid")));
    }
    if (!breakableWallsXml.empty()) {
        pugi::xml_document walls = Parse("Nodes/BreakableWalls", breakableWallsXml);
        for (pugi::xml_node wall : walls.child("walls").children("wall"))
            info.mBreakableWalls.insert(RequiredInt("Nodes/BreakableWalls", wall, "tilenumber"));
    }
    if (!generatorsXml.empty()) {
        pugi::xml_document generators = Parse("Nodes/Generators", generatorsXml);
        for (pugi::xml_node g : generators.child("generators").children("generator"))
            info.mGenerators.insert(RequiredInt("Nodes/Generators", g, "tilenumber"));
    }
    return info;
}

// NotApplicable can mean an unknown cell or a known cell with that role; HasCell tells them apart.
CellRole ProjectInfo::RoleOf(int tileset, int cell) const {
    auto it = mRoles.find({tileset, cell});
    return it == mRoles.end() ? CellRole::NotApplicable : it->second;
}

DoorType ProjectInfo::DoorTypeOf(int cell) const {
    auto it = mDoorTypes.find(cell); // the first definition of a tile wins, as in the game
    return it == mDoorTypes.end() ? DoorType::None : it->second;
}

// Ids of 0 or below are turned away before any lookup. A cell 12 with the role IsDoor keeps it
// only if Doors.xml or SetDoorType defined tile 12, whatever the tileset. Roles other than the
// three checked here pass through unchanged.
CellRole ProjectInfo::BuiltRole(int tileset, int cell) const {
    if (tileset <= 0 || cell <= 0) return CellRole::NotApplicable;
    const CellRole role = RoleOf(tileset, cell);
    if (role == CellRole::IsDoor && !HasDoor(cell)) return CellRole::NotApplicable;
    if (role == CellRole::IsBreakableWall && !HasBreakableWall(cell)) return CellRole::NotApplicable;
    if (role == CellRole::IsGenerator && !HasGenerator(cell)) return CellRole::NotApplicable;
    return role;
}

} // namespace levelc
