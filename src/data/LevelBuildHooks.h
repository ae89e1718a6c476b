#pragma once
// What the level reader hands to the level builder while a level loads. Reading knows nothing of
// the scene: the builder implements these hooks.
//
// Order of calls for one level: DefineEntities for each kept layer, right after the layer has been
// read and appended to level.Layers (so layer.index() is its final index), before the next layer is
// read; LayersRead once after the last layer; then the trap file is read; AddShadows last. When the
// file turns out malformed the reader throws after the layers read so far have been built, and no
// later hook runs.
#include <cstdint>

#include "data/LevelItem.h"

namespace murkhold {

class LevelBuildHooks {
public:
    virtual ~LevelBuildHooks() = default;

    // Builds one layer. The default visits every cell the layer holds, row by row and left to right
    // (empty cells included; positions without a cell are left out), with DefineCell.
    virtual void DefineEntities(LevelItem& level, LevelItem::LayerItem& layer);
    virtual void DefineCell(LevelItem& level, LevelItem::LayerItem& layer, std::int32_t row,
                            std::int32_t column, CellItem& cell);
    // Every layer has been read and built.
    virtual void LayersRead(LevelItem& level);
    // The traps have been read: the last step of a level load.
    virtual void AddShadows(LevelItem& level);
};

} // namespace murkhold
