#pragma once
// The cells (tiles) of one tileset: what role each cell plays. Not the cells of a level
// (those are CellItem).
#include <cstdint>
#include <optional>
#include <string>

#include "data/ItemList.h"
#include "data/Vocabulary.h"

namespace murkhold {

struct TileSetCellItem {
    std::int32_t cellid = 0;
    std::string name;
    std::int32_t tilesetid = 0;
    CellTypes celltype = CellTypes::NotApplicable;

    // The first run of decimal digits in `name` (Cell17 gives 17, a7b12 gives 7). A name without
    // digits has no number: reading it throws DataFormatError.
    std::int32_t number() const;
    std::optional<std::int32_t> TryNumber() const;
};

class CellsCollection : public ItemList<TileSetCellItem> {
public:
    using CellItem = TileSetCellItem;
};

} // namespace murkhold
