/*
 * Loads a map from tile number to target level out of an XML resource and answers lookups in it.
 */
#include "data/ExitTable.h"

#include <string>

#include "data/ElementReader.h"
#include "data/ResourceNames.h"
#include "data/Utilities.h"
#include "engine/core/Resources.h"

namespace murkhold {

ExitTable ExitTable::Load(MapTypes mapType) { return LoadResource(ResourceNames::ExitTable(mapType)); }

ExitTable ExitTable::LoadResource(std::string_view resource) {
    ExitTable table;
    // A set without a table is a set of ordinary exits, not a missing resource.
    if (!engine::Resources::Find(resource, {".xml"})) return table;
    std::optional<engine::XmlDocument> doc = Utilities::LoadXml(resource);
    if (!doc) return table;
    constexpr std::string_view path = "exits/exit";
    // The empty location makes entry paths start at the document root, so a bad third entry is
    // reported at "exits/exit[3]/tile".
    ElementReader top(doc->doc(), resource, "");
    ElementReader::ForEach(doc->doc(), path, [&](pugi::xml_node e, std::size_t position) {
        ElementReader r = top.Entry(e, path, position);
        // Both numbers are required in an entry. Add assigns, so the last entry for a repeated
        // tile wins.
        table.Add(r.Integer("tile"), static_cast<std::int16_t>(r.Integer("level")));
    });
    return table;
}

std::optional<std::int16_t> ExitTable::LevelFor(std::int32_t tileNumber) const {
    auto it = mTargets.find(tileNumber);
    if (it == mTargets.end()) return std::nullopt;
    return it->second;
}

} // namespace murkhold
