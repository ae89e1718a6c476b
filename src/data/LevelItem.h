#pragma once
// One level as read from its level file and its trap file: the header, the layers with their cell
// grids (whose SceneObject entries are the world model the rules consult and edit) and the traps.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CellGrid.h"
#include "data/TrapNodeItem.h"
#include "data/Vocabulary.h"

namespace murkhold {

class LevelItem {
public:
    class LayersCollection;

    // One layer of the level. Its index is its position in the list it belongs to, looked up on
    // each reading; -1 while it belongs to none (a layer read but not kept).
    class LayerItem {
    public:
        explicit LayerItem(const LayersCollection* parent) : mParent(parent) {}
        LayerItem(const LayerItem&) = delete;
        LayerItem& operator=(const LayerItem&) = delete;

        std::int32_t id = 0;
        LayerTypes layertype = LayerTypes{0}; // not filled by the reader
        CellGrid cells;

        std::int32_t index() const;

    private:
        const LayersCollection* mParent;
    };

    // The layers kept, in file order. Layers stay at one address while the level lives.
    class LayersCollection {
    public:
        using LayerItem = LevelItem::LayerItem;

        LayersCollection() = default;
        LayersCollection(const LayersCollection&) = delete;
        LayersCollection& operator=(const LayersCollection&) = delete;

        std::size_t size() const { return mLayers.size(); }
        bool empty() const { return mLayers.empty(); }
        LayerItem& operator[](std::size_t i) { return *mLayers[i]; }
        const LayerItem& operator[](std::size_t i) const { return *mLayers[i]; }
        // The layer at `index`, or nullptr when there is none.
        LayerItem* At(std::int32_t index);
        const LayerItem* At(std::int32_t index) const;
        LayerItem& Add(std::unique_ptr<LayerItem> layer);
        std::int32_t IndexOf(const LayerItem* layer) const;

    private:
        std::vector<std::unique_ptr<LayerItem>> mLayers;
    };

    LevelItem() = default;
    LevelItem(const LevelItem&) = delete;
    LevelItem& operator=(const LevelItem&) = delete;

    std::int32_t id = 0;
    std::string name;
    std::int32_t mapwidth = 0;   // W, columns
    std::int32_t mapheight = 0;  // H, rows
    std::int32_t tilewidth = 0;  // "cellwidth" in the tool's pixels
    std::int32_t tileheight = 0; // "cellheight"
    LayersCollection Layers;
    std::vector<TrapNodeItem> Traps;

    // The first layer whose id is `layerId`, or nullptr.
    LayerItem* FindLayer(std::int32_t layerId);
    const LayerItem* FindLayer(std::int32_t layerId) const;
    // The first trap (in file order) whose own cell numbers hold `cellNumber`, or nullptr.
    const TrapNodeItem* FindTrapNode(std::int32_t cellNumber) const;

    // 1-based cell numbers, row by row from the top left: number = r * W + c + 1.
    std::int64_t CellNumberOf(std::int32_t row, std::int32_t column) const {
        return std::int64_t{row} * mapwidth + column + 1;
    }
    // Row and column of a 1-based cell number; false when it names no cell of the map.
    bool CellPosition(std::int32_t cellNumber, std::int32_t& row, std::int32_t& column) const;
};

} // namespace murkhold
