#pragma once
// The record on every built tile object (exits excepted) of the level cell it came from: its role,
// layer, cell number, tile and tileset, row and column. The rules use it to find the object's level
// cell again, and to tell walls and floors apart. Being a LocationComponent, it also answers where
// the object's sprite lies.
#include <cstdint>

#include "data/Vocabulary.h"
#include "geometry/LocationComponent.h"

namespace murkhold {

class DetailComponent : public LocationComponent {
public:
    CellTypes CellType() const { return mCellType; }
    void CellType(CellTypes value) { mCellType = value; }
    // Index of its layer in the level's layer list.
    std::int32_t LayerIndex() const { return mLayerIndex; }
    void LayerIndex(std::int32_t value) { mLayerIndex = value; }
    // r x W + c, 0-based.
    std::int32_t CellNumber() const { return mCellNumber; }
    void CellNumber(std::int32_t value) { mCellNumber = value; }
    // The cell id within the tileset.
    std::int32_t TileNumber() const { return mTileNumber; }
    void TileNumber(std::int32_t value) { mTileNumber = value; }
    std::int32_t TilesetID() const { return mTilesetid; }
    void TilesetID(std::int32_t value) { mTilesetid = value; }
    std::int32_t Column() const { return mColumn; }
    void Column(std::int32_t value) { mColumn = value; }
    std::int32_t Row() const { return mRow; }
    void Row(std::int32_t value) { mRow = value; }

    const char* TypeName() const override { return "DetailComponent"; }

private:
    CellTypes mCellType = CellTypes::NotApplicable;
    std::int32_t mLayerIndex = 0;
    std::int32_t mCellNumber = 0;
    std::int32_t mTileNumber = 0;
    std::int32_t mTilesetid = 0;
    std::int32_t mColumn = 0;
    std::int32_t mRow = 0;
};

} // namespace murkhold
