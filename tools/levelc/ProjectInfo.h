#pragma once
// What the level tools need to know of a level set: its layers, the role of every tileset cell and
// the number of levels (from the project file "murkhold<MapType>.xml"), and which doors, breakable
// walls and generators have definitions (from the shared "Nodes/" files), since the game builds no
// object for a door, breakable wall or generator cell without one.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "levelc/CellRole.h"

namespace levelc {

class ProjectInfo {
public:
    // Reads the project file and, from `nodesDir`, Doors.xml, BreakableWalls.xml and
    // Generators.xml. A missing definition file counts as one without entries. Throws LevelError
    // for a missing or malformed project file or a malformed definition file.
    static ProjectInfo Load(const std::filesystem::path& projectFile, const std::filesystem::path& nodesDir);
    // The same from texts; `projectName` names the project in messages and gives the map type.
    static ProjectInfo FromText(const std::string& projectName, const std::string& projectXml,
                                const std::string& doorsXml, const std::string& breakableWallsXml,
                                const std::string& generatorsXml);

    // The map type named by the project ("murkholdZXSpectrum" gives "ZXSpectrum"), or empty.
    const std::string& MapType() const { return mMapType; }
    int NumberOfLevels() const { return mNumberOfLevels; }
    // Layer ids in drawing order (by their sort order, then file order).
    const std::vector<int>& LayerIds() const { return mLayerIds; }

    bool HasCell(int tileset, int cell) const { return mRoles.count({tileset, cell}) != 0; }
    // The role of a tileset cell; NotApplicable when the project has no such cell.
    CellRole RoleOf(int tileset, int cell) const;
    bool HasDoor(int cell) const { return mDoorTypes.count(cell) != 0; }
    // The door type defined for a door cell id, None when there is no definition.
    DoorType DoorTypeOf(int cell) const;
    bool HasBreakableWall(int cell) const { return mBreakableWalls.count(cell) != 0; }
    bool HasGenerator(int cell) const { return mGenerators.count(cell) != 0; }

    // The role a level cell really gets in the game: its tileset role, except that a door, a
    // breakable wall or a generator without a definition builds nothing.
    CellRole BuiltRole(int tileset, int cell) const;

    // Definitions added by hand (tests).
    void SetRole(int tileset, int cell, CellRole role) { mRoles[{tileset, cell}] = role; }
    void SetDoorType(int cell, DoorType type) { mDoorTypes[cell] = type; }

private:
    std::string mMapType;
    int mNumberOfLevels = 0;
    std::vector<int> mLayerIds;
    std::map<std::pair<int, int>, CellRole> mRoles;
    std::map<int, DoorType> mDoorTypes;
    std::set<int> mBreakableWalls;
    std::set<int> mGenerators;
};

} // namespace levelc
