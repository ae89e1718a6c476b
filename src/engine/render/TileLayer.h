#pragma once
// A grid of tiles drawn as one component: a level's floors are thousands of cells that never move,
// so they are one object holding a tile map instead of an object and a sprite renderer each.
//
// Cell (row, column) stands at the layer object's world position + (column, -row) and is drawn as
// a sprite renderer on an unscaled, unturned object there would draw its tile's picture: the
// picture's pivot on that point, in the layer's sorting layer and order, tinted by the layer's
// colour. A tile takes a scene order of its own when it is set (GameObject::TakeSceneOrder), so
// among the sprites of its sorting layer and order it is drawn where an object made at that moment
// would be: a tile set later covers an older one of another layer in the same place.
//
// The render system draws, of every tile layer, only the cells a view touches: it walks the chunks
// (ChunkSize x ChunkSize cells) that the view overlaps and skips those without a tile. Changing a
// cell takes effect in the next frame drawn. The object's scale and rotation are not applied.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderSystem;

class TileLayer : public Component {
public:
    static constexpr int ChunkSize = 8;

    TileLayer();
    ~TileLayer() override;

    // A grid of rows x columns empty cells (what it held is dropped).
    void Resize(int rows, int columns);
    int rows() const { return mRows; }
    int columns() const { return mColumns; }
    bool Inside(int row, int column) const {
        return row >= 0 && row < mRows && column >= 0 && column < mColumns;
    }

    // Puts a tile in a cell: `id` is the caller's name for the tile (any value but 0, handed back by
    // Tile), `sprite` its picture (a tile without one is held but shows nothing). False, changing
    // nothing, outside the grid or for id 0. Tiles of the same id and picture share one entry of the
    // layer's palette.
    bool SetTile(int row, int column, std::int32_t id, std::shared_ptr<const Sprite> sprite);
    // Empties a cell; false when it held no tile (or lies outside).
    bool ClearTile(int row, int column);
    // Moves a cell's tile into the same cell of `to`, keeping its place in the drawing order (what
    // was drawn over it still is); false when the cell held none or `to` has no such cell.
    bool MoveTile(int row, int column, TileLayer& to);
    // The id of the cell's tile; 0 when it holds none or lies outside.
    std::int32_t Tile(int row, int column) const;
    bool HasTile(int row, int column) const { return Tile(row, column) != 0; }
    // The picture of the cell's tile; null when it holds none.
    const std::shared_ptr<const Sprite>& SpriteAt(int row, int column) const;
    std::size_t tileCount() const { return mTileCount; }

    bool enabled() const { return mEnabled; }
    void enabled(bool on) { mEnabled = on; }
    Color color() const { return mColor; }
    void color(Color c) { mColor = c; }
    // The sorting layer by name; an unknown name is logged once and becomes "Default".
    const std::string& sortingLayerName() const;
    void sortingLayerName(std::string_view name);
    int sortingLayerIndex() const { return mLayerIndex; }
    int sortingOrder() const { return mOrder; }
    void sortingOrder(int order) { mOrder = order; }

    // One drawn tile, for the render system.
    struct Placed {
        const Sprite* sprite;
        std::uint64_t sceneOrder;
        Vector2 centre, size;
    };
    // Calls fn(placed) for every tile whose picture may overlap `view` (world units), chunk by chunk;
    // the caller tests the exact overlap. The number of chunks looked into is added to `chunks`.
    template <class F>
    void Visit(const Rect& view, F&& fn, int& chunks) const;

    const char* TypeName() const override { return "TileLayer"; }

protected:
    void Attached() override;
    void Detached() override;

private:
    friend class RenderSystem;
    struct Entry {
        std::int32_t id;
        std::shared_ptr<const Sprite> sprite;
        Vector2 offset; // of the picture's centre from the cell's point
        Vector2 size;
    };
    struct Cell {
        std::uint16_t entry = 0; // 1 + the palette index; 0 empty
        std::uint64_t sceneOrder = 0;
    };
    struct Chunk {
        Cell cells[ChunkSize * ChunkSize];
        int count = 0;
    };
    Cell* CellAt(int row, int column);
    const Cell* CellAt(int row, int column) const;
    int EntryFor(std::int32_t id, const std::shared_ptr<const Sprite>& sprite);
    // Puts the tile in with the given scene order.
    bool Put(int row, int column, std::int32_t id, const std::shared_ptr<const Sprite>& sprite,
             std::uint64_t sceneOrder);

    RenderSystem* mRegistry = nullptr; // the render system that lists it
    int mRows = 0, mColumns = 0, mChunkColumns = 0;
    std::vector<Chunk> mChunks; // row of chunks by row of chunks
    std::vector<Entry> mPalette;
    // How far the pictures of the palette reach from a cell's point: left, right, down and up.
    float mReachLeft = 0, mReachRight = 0, mReachDown = 0, mReachUp = 0;
    std::size_t mTileCount = 0;
    bool mEnabled = true;
    Color mColor = Color::white();
    int mLayerIndex;
    int mOrder = 0;
};

template <class F>
void TileLayer::Visit(const Rect& view, F&& fn, int& chunks) const {
    if (mTileCount == 0) return;
    const Vector3 origin = transform().position();
    // The cells whose pictures reach into the view: a column to the west of it through its
    // pictures' reach east, a row to the north through their reach south, and so on. A little
    // slack keeps a picture that touches the view's edge to the exact test of the caller.
    constexpr float slack = 1e-3f;
    auto index = [](float v, int hi) {
        if (!(v > -1)) return -1;
        if (!(v < static_cast<float>(hi))) return hi;
        return static_cast<int>(std::floor(v));
    };
    const int c0 = index(std::floor(view.x - origin.x - mReachRight - slack) + 1, mColumns);
    const int c1 = index(std::ceil(view.xMax() - origin.x + mReachLeft + slack) - 1, mColumns);
    const int r0 = index(std::floor(origin.y - view.yMax() - mReachDown - slack) + 1, mRows);
    const int r1 = index(std::ceil(origin.y - view.y + mReachUp + slack) - 1, mRows);
    const int first = std::max(c0, 0), last = std::min(c1, mColumns - 1);
    const int top = std::max(r0, 0), bottom = std::min(r1, mRows - 1);
    if (first > last || top > bottom) return;
    for (int cr = top / ChunkSize; cr <= bottom / ChunkSize; ++cr)
        for (int cc = first / ChunkSize; cc <= last / ChunkSize; ++cc) {
            const Chunk& chunk = mChunks[static_cast<std::size_t>(cr * mChunkColumns + cc)];
            ++chunks;
            if (chunk.count == 0) continue;
            const int rowFrom = std::max(top, cr * ChunkSize),
                      rowTo = std::min(bottom, cr * ChunkSize + ChunkSize - 1);
            const int colFrom = std::max(first, cc * ChunkSize),
                      colTo = std::min(last, cc * ChunkSize + ChunkSize - 1);
            for (int r = rowFrom; r <= rowTo; ++r)
                for (int c = colFrom; c <= colTo; ++c) {
                    const Cell& cell = chunk.cells[(r % ChunkSize) * ChunkSize + c % ChunkSize];
                    if (cell.entry == 0) continue;
                    const Entry& e = mPalette[cell.entry - 1u];
                    if (!e.sprite) continue;
                    // The cell's point first, then the picture's offset, as a sprite renderer adds them.
                    const Vector2 at{origin.x + static_cast<float>(c), origin.y + static_cast<float>(-r)};
                    fn(Placed{e.sprite.get(), cell.sceneOrder, at + e.offset, e.size});
                }
        }
}

} // namespace engine
