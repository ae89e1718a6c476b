/*
 * Fills a Project from the project document of a level set and from the shared definition files.
 * The Find functions for layers, cell types and tilesets work alike: ForEach visits the elements
 * at a path, a reader made for each entry fetches its values, and a count of zero becomes nullopt.
 * LoadProject turns that nullopt into an empty collection, but stores the lists from NodeReader as
 * they come, so those can stay absent.
 */
#include "data/ProjectReader.h"
#include "data/ExitTable.h"

#include "data/ElementReader.h"
#include "data/NodeReader.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"
#include "engine/core/Debug.h"

namespace murkhold {

bool ProjectReader::LoadProject(MapTypes mapType, std::unique_ptr<Project>& project) {
    const std::string resource = ResourceNames::Project(mapType);
    std::optional<engine::XmlDocument> doc = Utilities::LoadXml(resource);
    // Returning before `project` is touched leaves the caller with the Project it had.
    if (!doc) return false;
    // Destroys the Project held before, its Level included, so pointers obtained from its look-ups
    // must not be used after this call.
    project = std::make_unique<Project>();
    Project& p = *project;
    p.layers = FindLayerNodes(*doc, resource).value_or(LayersCollection{});
    p.celltypes = FindCellTypeNodes(*doc, resource).value_or(CellTypesCollection{});
    p.tilesets = FindTileSetNodes(*doc, resource).value_or(TileSetsCollection{});
    // A cell name without a number is only logged and loading goes on, unlike a malformed value,
    // which throws. The tilesets must already be filled at this point.
    for (const std::string& fault : CellNameFaults(p.tilesets))
        engine::Debug::Log(resource + ": " + fault);
    p.NumberOfLevels = FindNumberOfLevelsNode(*doc, resource);
    p.Exits = ExitTable::Load(mapType);
    // No value_or here: an absent list stays nullopt, which the look-ups in Project accept.
    p.MonsterNodes = NodeReader::LoadMonsterNodes(ResourceNames::MonsterNodes);
    p.GeneratorNodes = NodeReader::LoadGeneratorNodes(ResourceNames::GeneratorNodes);
    p.DoorNodes = NodeReader::LoadDoorNodes(ResourceNames::DoorNodes);
    p.HeroNodes = NodeReader::LoadHeroNodes(ResourceNames::HeroNodes);
    p.SoundNodes = NodeReader::LoadSoundNodes(ResourceNames::SoundNodes);
    p.BreakableWallNodes = NodeReader::LoadBreakableWallNodes(ResourceNames::BreakableWallNodes);
    return true;
}

std::optional<LayersCollection> ProjectReader::FindLayerNodes(const engine::XmlDocument& doc,
                                                              std::string_view resource) {
    constexpr std::string_view path = "project/layers/layer";
    LayersCollection result;
    ElementReader top(doc.doc(), resource, "");
    std::size_t n = ElementReader::ForEach(doc.doc(), path, [&](pugi::xml_node e, std::size_t position) {
        ElementReader r = top.Entry(e, path, position);
        // Both values are read into locals first because C++ does not fix the order in which
        // function arguments are evaluated. If both are faulty, the id is thus the one reported.
        std::int32_t id = r.Integer("id");
        std::int32_t sortorder = r.Integer("sortorder");
        result.emplace_back(id, sortorder);
    });
    if (n == 0) return std::nullopt;
    return result;
}

std::optional<CellTypesCollection> ProjectReader::FindCellTypeNodes(const engine::XmlDocument& doc,
                                                                    std::string_view resource) {
    constexpr std::string_view path = "project/lists/celltypes/celltype";
    CellTypesCollection result;
    ElementReader top(doc.doc(), resource, "");
    std::size_t n = ElementReader::ForEach(doc.doc(), path, [&](pugi::xml_node e, std::size_t position) {
        ElementReader r = top.Entry(e, path, position);
        // Read ahead of the name for the same reason as the layer's id.
        std::int32_t id = r.Integer("id");
        result.emplace_back(id, r.Text("name"));
    });
    if (n == 0) return std::nullopt;
    return result;
}

std::optional<TileSetsCollection> ProjectReader::FindTileSetNodes(const engine::XmlDocument& doc,
                                                                  std::string_view resource) {
    constexpr std::string_view path = "project/tilesets/tileset";
    TileSetsCollection result;
    ElementReader top(doc.doc(), resource, "");
    std::size_t n = ElementReader::ForEach(doc.doc(), path, [&](pugi::xml_node e, std::size_t position) {
        ElementReader r = top.Entry(e, path, position);
        TileSetItem tileset;
        tileset.id = r.Integer("id");
        tileset.name = r.Text("name");
        tileset.source = r.Text("source");
        // The path is relative to this tileset element, and the cell reader is made from the
        // tileset's reader instead of `top`. The count is ignored, so a tileset without cells is
        // kept with an empty Cells list.
        ElementReader::ForEach(e, "cells/cell", [&](pugi::xml_node ce, std::size_t cellPosition) {
            ElementReader c = r.Entry(ce, "cells/cell", cellPosition);
            TileSetCellItem cell;
            cell.cellid = c.Integer("id");
            cell.name = c.Text("name");
            // Taken from the cell's own element and not compared with the id of the tileset around
            // it.
            cell.tilesetid = c.Integer("tilesetid");
            // The only optional value of a cell; when it is absent, 0 is what gets converted to a
            // cell type.
            cell.celltype = FromInt<CellTypes>(c.OptionalInteger("celltypeid", 0));
            tileset.Cells.push_back(std::move(cell));
        });
        result.push_back(std::move(tileset));
    });
    if (n == 0) return std::nullopt;
    return result;
}

// Gathers the faults in tileset and cell order without changing the tilesets; an empty result
// means that every cell name gave a number.
std::vector<std::string> ProjectReader::CellNameFaults(const TileSetsCollection& tilesets) {
    std::vector<std::string> faults;
    for (const TileSetItem& tileset : tilesets)
        for (const TileSetCellItem& cell : tileset.Cells)
            if (!cell.TryNumber())
                faults.push_back("tileset " + std::to_string(tileset.id) + " cell " +
                                 std::to_string(cell.cellid) + ": cell name \"" + cell.name +
                                 "\" holds no number");
    return faults;
}

std::int32_t ProjectReader::FindNumberOfLevelsNode(const engine::XmlDocument& doc,
                                                   std::string_view resource) {
    ElementReader top(doc.doc(), resource, "");
    // Reads straight from the document root, as there is a single value and no list of entries to
    // walk.
    return top.OptionalInteger("project/levels/Count", 0);
}

} // namespace murkhold
