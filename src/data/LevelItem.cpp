/*
 * Lookups over one loaded level: layers by position, address or id, traps by cell number, and cell
 * numbers turned into rows and columns. Searches are linear scans, and a miss comes back as
 * nullptr, -1 or false.
 */
#include "data/LevelItem.h"

namespace murkhold {

std::int32_t LevelItem::LayerItem::index() const { return mParent ? mParent->IndexOf(this) : -1; }

LevelItem::LayerItem* LevelItem::LayersCollection::At(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mLayers.size()) return nullptr;
    return mLayers[static_cast<std::size_t>(index)].get();
}

const LevelItem::LayerItem* LevelItem::LayersCollection::At(std::int32_t index) const {
    // The cast only lets the const overload share the bounds check; nothing is modified.
    return const_cast<LayersCollection*>(this)->At(index);
}

LevelItem::LayerItem& LevelItem::LayersCollection::Add(std::unique_ptr<LayerItem> layer) {
    mLayers.push_back(std::move(layer));
    return *mLayers.back();
}

std::int32_t LevelItem::LayersCollection::IndexOf(const LayerItem* layer) const {
    for (std::size_t i = 0; i < mLayers.size(); ++i)
        if (mLayers[i].get() == layer) return static_cast<std::int32_t>(i);
    return -1;
}

LevelItem::LayerItem* LevelItem::FindLayer(std::int32_t layerId) {
    for (std::size_t i = 0; i < Layers.size(); ++i)
        if (Layers[i].id == layerId) return &Layers[i];
    return nullptr;
}

const LevelItem::LayerItem* LevelItem::FindLayer(std::int32_t layerId) const {
    return const_cast<LevelItem*>(this)->FindLayer(layerId);
}

const TrapNodeItem* LevelItem::FindTrapNode(std::int32_t cellNumber) const {
    for (const auto& trap : Traps)
        if (trap.Contains(cellNumber)) return &trap;
    return nullptr;
}

bool LevelItem::CellPosition(std::int32_t cellNumber, std::int32_t& row, std::int32_t& column) const {
    // The product is taken in 64 bits so that it cannot overflow. With mapwidth 10 and mapheight
    // 5, cell 23 gives row 22 / 10 = 2 and column 22 % 10 = 2, while cell 51 is refused.
    if (mapwidth < 1 || cellNumber < 1 || std::int64_t{cellNumber} > std::int64_t{mapwidth} * mapheight)
        return false;
    row = (cellNumber - 1) / mapwidth;
    column = (cellNumber - 1) % mapwidth;
    return true;
}

} // namespace murkhold
