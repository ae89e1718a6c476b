#pragma once
// The tilesets of a level set: which sprite sheet each uses and the role of each of its cells.
#include <cstdint>
#include <string>

#include "data/CellsCollection.h"
#include "data/ItemList.h"

namespace murkhold {

struct TileSetItem {
    std::int32_t id = 0;
    std::string name;
    // The sprite sheet is the resource "Sprite Sheets/" + source (see SheetResource).
    std::string source;
    CellsCollection Cells;

    // The first cell whose cellid is `id`, or nullptr.
    const TileSetCellItem* FindCell(std::int32_t id) const;
    // "Sprite Sheets/" + source; load it through engine::Resources, which refuses names that would
    // leave the asset root.
    std::string SheetResource() const;
};

class TileSetsCollection : public ItemList<TileSetItem> {
public:
    using TileSetItem = murkhold::TileSetItem;
};

} // namespace murkhold
