/*
 * Extracts the number in a tileset cell's name, as an optional or with an error.
 */
#include "data/CellsCollection.h"

#include <string>

#include "data/DataFormatError.h"
#include "data/NumberSyntax.h"

namespace murkhold {

std::optional<std::int32_t> TileSetCellItem::TryNumber() const { return NumberSyntax::FirstDigitRun(name); }

std::int32_t TileSetCellItem::number() const {
    // The optional is tested, not its value, so Cell0 gives 0 and does not throw.
    if (auto n = TryNumber()) return *n;
    throw DataFormatError("tileset " + std::to_string(tilesetid), "cell " + std::to_string(cellid),
                          "cell name \"" + name + "\" holds no number");
}

} // namespace murkhold
