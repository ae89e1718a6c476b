#pragma once
// Where the sprite renderers of a scene are, so that drawing a view visits what is near it and not
// the whole level. Renderers join when they are added to an object and leave when it goes.
//
// Sprites that stand still (floors, walls, shadows, items) sit in a grid of square chunks by the
// centre of their picture and are found by the view rectangle, widened by the largest half-size of
// any picture in the grid. A sprite whose object moves (its transform or an ancestor's is written,
// or it takes a picture of another size or flips) goes to the list of moving sprites, which every
// view looks through; once it has stood still for SettleFrames frames it goes back into the grid.
// New sprites wait in a short list until the next frame places them (a template is usually moved
// into place right after it is made). Pictures larger than a chunk stay in the moving list.
//
// A chunk's sprites are a list threaded through the renderers themselves, and the chunks of the
// area that ever held sprites lie in one block, so that a sprite settling or moving out costs no
// allocation: only the lists of moving and new sprites grow, past the room kept for them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer;

class SpriteIndex {
public:
    static constexpr float ChunkSize = 8;
    static constexpr int SettleFrames = 30;

    SpriteIndex();
    ~SpriteIndex();
    SpriteIndex(const SpriteIndex&) = delete;
    SpriteIndex& operator=(const SpriteIndex&) = delete;

    void Add(SpriteRenderer* r);
    void Remove(SpriteRenderer* r);
    // Its placement may have changed.
    void Moved(SpriteRenderer* r);

    // Once per frame, before the views: places the new sprites and settles the still ones.
    void Update();
    // Calls fn(renderer) for every sprite that may overlap `view`: those of the chunks it touches
    // and every moving one. The caller tests the exact overlap.
    template <class F>
    void Visit(const Rect& view, F&& fn) const;

    std::size_t size() const { return mCount; }
    std::size_t movingCount() const { return mMoving.size(); }
    std::size_t gridCount() const { return mInGrid; }

private:
    enum class Where : std::uint8_t { None, Pending, Grid, Moving };
    using List = std::vector<SpriteRenderer*>;
    struct Chunk {
        SpriteRenderer* first = nullptr;
    };
    static std::uint64_t KeyOf(int cx, int cy) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
               static_cast<std::uint32_t>(cy);
    }
    static int ChunkOf(float v);
    // The chunk at (cx, cy): in the block when it lies there, else among the far ones (made when
    // `make`); null when there is none.
    Chunk* ChunkAt(int cx, int cy, bool make);
    const Chunk* ChunkAt(int cx, int cy) const;
    // Widens the block to take in (cx, cy), unless that would make it too large.
    void Cover(int cx, int cy);
    void PutIn(List& list, SpriteRenderer* r, Where where);
    void TakeOut(SpriteRenderer* r);
    // Into the grid by its current placement, or into the moving list when its picture is too big.
    void Place(SpriteRenderer* r);

    // The block of chunks from (mBlockX, mBlockY), mBlockW x mBlockH of them, column by column.
    std::vector<Chunk> mBlock;
    int mBlockX = 0, mBlockY = 0, mBlockW = 0, mBlockH = 0;
    std::unordered_map<std::uint64_t, Chunk> mFar; // chunks beyond a block of sensible size
    std::size_t mInGrid = 0;
    List mPending;
    List mMoving;
    float mReach = 0;                                 // largest half-size of a picture in the grid
    int mMinX = 0, mMaxX = -1, mMinY = 0, mMaxY = -1; // chunks that ever held a sprite
    std::size_t mCount = 0;
};

} // namespace engine

#include "engine/render/SpriteRenderer.h"

namespace engine {

template <class F>
void SpriteIndex::Visit(const Rect& view, F&& fn) const {
    for (SpriteRenderer* r : mMoving)
        fn(r);
    for (SpriteRenderer* r : mPending)
        fn(r); // made during this frame's drawing
    if (mMaxX < mMinX) return;
    const int x0 = std::max(ChunkOf(view.x - mReach), mMinX),
              x1 = std::min(ChunkOf(view.xMax() + mReach), mMaxX);
    const int y0 = std::max(ChunkOf(view.y - mReach), mMinY),
              y1 = std::min(ChunkOf(view.yMax() + mReach), mMaxY);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) {
            const Chunk* chunk = ChunkAt(cx, cy);
            if (!chunk) continue;
            for (SpriteRenderer* r = chunk->first; r;) {
                SpriteRenderer* next = r->mNextInChunk;
                fn(r);
                r = next;
            }
        }
}

} // namespace engine
