/*
 * Prints a report on each level set and counts its problems. Print reads the project file first,
 * because the tilesets and the number of levels come from it, and stops there with 1 if that
 * fails. It then loads the levels one by one into the same Project without hooks, so nothing is
 * built and each load replaces the level before. Run turns the sum over the sets into 0 or 1.
 */
#include "data/LevelSetReport.h"

#include <ostream>
#include <string>

#include "data/DataFormatError.h"
#include "data/LevelReader.h"
#include "data/Project.h"
#include "data/ProjectReader.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"
#include "engine/core/Resources.h"

namespace murkhold {

int LevelSetReport::Print(MapTypes mapType, std::ostream& out) {
    const std::string resource = ResourceNames::Project(mapType);
    int problems = 0;
    out << resource << ":";
    // Looked up before loading, so that an absent file is reported as missing and not as a fault
    // in its content.
    if (!engine::Resources::Find(resource, {".xml"})) {
        out << " project file missing\n";
        return 1;
    }

    // The project file alone: the definition files are shared by every set and not part of it.
    Project project;
    try {
        std::optional<engine::XmlDocument> doc = Utilities::LoadXml(resource);
        if (!doc) {
            out << " not a text resource\n";
            return 1;
        }
        // A project without tileset nodes goes on with an empty collection and is listed with 0
        // tilesets.
        project.tilesets = ProjectReader::FindTileSetNodes(*doc, resource).value_or(TileSetsCollection{});
        project.NumberOfLevels = ProjectReader::FindNumberOfLevelsNode(*doc, resource);
    } catch (const DataFormatError& e) {
        out << " error: " << e.what() << "\n";
        return 1;
    }
    out << " " << project.NumberOfLevels << " levels, " << project.tilesets.size() << " tilesets\n";
    for (const std::string& fault : ProjectReader::CellNameFaults(project.tilesets)) {
        out << "  error: " << fault << " (the level builder leaves that cell out)\n";
        ++problems;
    }

    for (const TileSetItem& t : project.tilesets) {
        const std::string sheet = t.SheetResource();
        const bool present = engine::Resources::Find(sheet).has_value();
        out << "  tileset " << t.id << " \"" << t.name << "\": " << t.Cells.size() << " cells, sheet \""
            << sheet << "\"" << (present ? "" : " (missing)") << "\n";
    }

    int found = 0;
    for (std::int32_t n = 1; n <= project.NumberOfLevels; ++n) {
        const std::string levelName = ResourceNames::LevelName(n);
        const std::string file = ResourceNames::LevelFile(mapType, levelName);
        out << "  " << file << ": ";
        // LoadLevel would throw for a missing file; testing first keeps it out of the problem
        // count.
        if (!engine::Resources::Find(file, {".xml"})) {
            out << "missing\n";
            continue;
        }
        // Counts files that exist, including those that then fail to read.
        ++found;
        try {
            if (!LevelReader::LoadLevel(project, mapType, levelName)) {
                out << "not a text resource\n";
                ++problems;
                continue;
            }
            // Valid for this round only, since the next LoadLevel replaces the level.
            const LevelItem& level = *project.Level;
            out << level.mapwidth << " x " << level.mapheight << ", " << level.Layers.size() << " layers, "
                << level.Traps.size() << " traps, \"" << level.name << "\"\n";
        } catch (const DataFormatError& e) {
            // Caught inside the loop, so one malformed level does not keep the rest from being
            // checked.
            out << "error: " << e.what() << "\n";
            ++problems;
        }
    }
    out << "  " << found << " of " << project.NumberOfLevels << " level files present\n";
    return problems;
}

int LevelSetReport::Run(std::ostream& out) {
    int problems = 0;
    for (MapTypes m : {MapTypes::Arcade, MapTypes::ZXSpectrum, MapTypes::Custom})
        problems += Print(m, out);
    return problems == 0 ? 0 : 1;
}

} // namespace murkhold
