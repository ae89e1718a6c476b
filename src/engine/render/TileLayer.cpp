/*
 * Holds a grid of tiles in square chunks, where a cell stores a scene order and a number into a
 * palette of id and sprite pairs. SetTile and MoveTile both write through Put, which finds or adds
 * the palette entry and counts newly filled cells for the layer and the chunk; ClearTile takes
 * them off again. Number 0 marks an empty cell, so palette positions are stored plus one.
 */
#include "engine/render/TileLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"

namespace engine {

TileLayer::TileLayer() : mLayerIndex(SortingLayer::DefaultIndex()) {}

TileLayer::~TileLayer() {
    if (mRegistry) mRegistry->RemoveTileLayer(this);
}

void TileLayer::Attached() { gameObject().engine().render().AddTileLayer(this); }

void TileLayer::Detached() {
    if (mRegistry) mRegistry->RemoveTileLayer(this);
}

void TileLayer::Resize(int rows, int columns) {
    mRows = std::max(rows, 0);
    mColumns = std::max(columns, 0);
    // If either side is empty, both become 0.
    if (mRows == 0 || mColumns == 0) mRows = mColumns = 0;
    // Rounds up so that a partly filled last chunk exists: were ChunkSize 16, 17 columns would
    // take (17 + 15) / 16 = 2 chunks.
    mChunkColumns = (mColumns + ChunkSize - 1) / ChunkSize;
    const int chunkRows = (mRows + ChunkSize - 1) / ChunkSize;
    // Resizing empties the layer, as no tile is carried over; the palette and the reaches stay.
    mChunks.assign(static_cast<std::size_t>(chunkRows) * static_cast<std::size_t>(mChunkColumns), Chunk{});
    mTileCount = 0;
}

TileLayer::Cell* TileLayer::CellAt(int row, int column) {
    return const_cast<Cell*>(static_cast<const TileLayer&>(*this).CellAt(row, column));
}

const TileLayer::Cell* TileLayer::CellAt(int row, int column) const {
    if (!Inside(row, column)) return nullptr;
    // Chunks lie row by row, and so do the cells in them. Were ChunkSize 16 with 3 chunk columns,
    // row 20, column 35 would be chunk 1 * 3 + 2 = 5, cell 4 * 16 + 3 = 67.
    const Chunk& chunk =
        mChunks[static_cast<std::size_t>((row / ChunkSize) * mChunkColumns + column / ChunkSize)];
    return &chunk.cells[(row % ChunkSize) * ChunkSize + column % ChunkSize];
}

// Returns the palette position plus one, or 0 when the palette is full. The search is linear, so
// its cost grows with the distinct pairs, not with the tiles.
int TileLayer::EntryFor(std::int32_t id, const std::shared_ptr<const Sprite>& sprite) {
    for (std::size_t i = 0; i < mPalette.size(); ++i)
        if (mPalette[i].id == id && mPalette[i].sprite == sprite) return static_cast<int>(i) + 1;
    // Cells keep the number in 16 bits, so 0xFFFF is the last that fits.
    if (mPalette.size() >= 0xFFFF) return 0;
    if (!sprite) {
        mPalette.push_back({id, nullptr, {}, {}});
        return static_cast<int>(mPalette.size());
    }
    // Ready to draw before the first view shows it (see Renderer::Prepare).
    if (sprite->texture()) Renderer::PrepareCurrent(*sprite->texture());
    // Where a sprite renderer at the cell's point would put the picture's centre (unscaled, unturned).
    const Vector2 size = sprite->size(), pivot = sprite->pivot();
    const Vector2 offset{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    mPalette.push_back({id, sprite, offset, size});
    // The reaches are how far any picture extends from its cell's point, and they only grow. Size
    // 1 x 2 with pivot (0.5, 0) has offset (0, 1), giving left and right 0.5, down 0, up 2.
    mReachLeft = std::max(mReachLeft, size.x / 2 - offset.x);
    mReachRight = std::max(mReachRight, size.x / 2 + offset.x);
    mReachDown = std::max(mReachDown, size.y / 2 - offset.y);
    mReachUp = std::max(mReachUp, size.y / 2 + offset.y);
    return static_cast<int>(mPalette.size());
}

bool TileLayer::SetTile(int row, int column, std::int32_t id, std::shared_ptr<const Sprite> sprite) {
    // Checked before Put is called, so that a bad cell or id does not use up a scene order. Id 0
    // is refused because Tile() returns it for an empty cell.
    if (!CellAt(row, column) || id == 0) return false;
    return Put(row, column, id, sprite, GameObject::TakeSceneOrder());
}

bool TileLayer::Put(int row, int column, std::int32_t id, const std::shared_ptr<const Sprite>& sprite,
                    std::uint64_t sceneOrder) {
    Cell* cell = CellAt(row, column);
    if (!cell || id == 0) return false;
    const int entry = EntryFor(id, sprite);
    if (entry == 0) return false;
    // Replacing a tile leaves the counts alone.
    if (cell->entry == 0) {
        ++mTileCount;
        ++mChunks[static_cast<std::size_t>((row / ChunkSize) * mChunkColumns + column / ChunkSize)].count;
    }
    cell->entry = static_cast<std::uint16_t>(entry);
    cell->sceneOrder = sceneOrder;
    return true;
}

bool TileLayer::MoveTile(int row, int column, TileLayer& to) {
    const Cell* cell = CellAt(row, column);
    if (!cell || cell->entry == 0 || !to.Inside(row, column)) return false;
    const Entry& e = mPalette[cell->entry - 1u];
    // Palette numbers differ between layers, so id and sprite are passed, along with the old scene
    // order. The source is cleared only once the target has taken the tile.
    if (!to.Put(row, column, e.id, e.sprite, cell->sceneOrder)) return false;
    return ClearTile(row, column);
}

bool TileLayer::ClearTile(int row, int column) {
    Cell* cell = CellAt(row, column);
    if (!cell || cell->entry == 0) return false;
    cell->entry = 0;
    --mTileCount;
    --mChunks[static_cast<std::size_t>((row / ChunkSize) * mChunkColumns + column / ChunkSize)].count;
    return true;
}

std::int32_t TileLayer::Tile(int row, int column) const {
    const Cell* cell = CellAt(row, column);
    return cell && cell->entry ? mPalette[cell->entry - 1u].id : 0;
}

const std::shared_ptr<const Sprite>& TileLayer::SpriteAt(int row, int column) const {
    // Gives empty cells something to refer to. Other results point into the palette, which may
    // move when it grows, so copy the pointer to keep it.
    static const std::shared_ptr<const Sprite> none;
    const Cell* cell = CellAt(row, column);
    return cell && cell->entry ? mPalette[cell->entry - 1u].sprite : none;
}

const std::string& TileLayer::sortingLayerName() const {
    return SortingLayer::Names()[static_cast<std::size_t>(mLayerIndex)];
}

void TileLayer::sortingLayerName(std::string_view name) { mLayerIndex = SortingLayer::IndexOf(name); }

} // namespace engine
