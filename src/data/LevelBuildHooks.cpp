/*
 * Default hook bodies: a builder that overrides only DefineCell still gets each cell of a layer
 * through DefineEntities, while the other hooks do nothing.
 */
#include "data/LevelBuildHooks.h"

namespace murkhold {

void LevelBuildHooks::DefineEntities(LevelItem& level, LevelItem::LayerItem& layer) {
    layer.cells.ForEach([&](std::int32_t row, std::int32_t column, CellItem& cell) {
        DefineCell(level, layer, row, column, cell);
    });
}

void LevelBuildHooks::DefineCell(LevelItem&, LevelItem::LayerItem&, std::int32_t, std::int32_t, CellItem&) {}
void LevelBuildHooks::LayersRead(LevelItem&) {}
void LevelBuildHooks::AddShadows(LevelItem&) {}

} // namespace murkhold
