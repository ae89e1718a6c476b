/*
 * Finds a tileset's cell by its id and turns the tileset's source into a sprite sheet resource
 * name.
 */
#include "data/TileSetsCollection.h"

#include "data/ResourceNames.h"

namespace murkhold {

const TileSetCellItem* TileSetItem::FindCell(std::int32_t cellId) const {
    return Cells.FindFirst([cellId](const TileSetCellItem& c) { return c.cellid == cellId; });
}

std::string TileSetItem::SheetResource() const { return ResourceNames::SpriteSheet(source); }

} // namespace murkhold
