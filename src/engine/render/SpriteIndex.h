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

    SpriteIndex() = default;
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
    std::size_t gridCount() const { return mCount - mMoving.size() - mPending.size(); }

private:
    enum class Where : std::uint8_t { None, Pending, Grid, Moving };
    using List = std::vector<SpriteRenderer*>;
    static std::uint64_t KeyOf(int cx, int cy) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
               static_cast<std::uint32_t>(cy);
    }
    static int ChunkOf(float v);
    void PutIn(List& list, SpriteRenderer* r, Where where);
    void TakeOut(SpriteRenderer* r);
    // Into the grid by its current placement, or into the moving list when its picture is too big.
    void Place(SpriteRenderer* r);

    std::unordered_map<std::uint64_t, List> mChunks;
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
            auto it = mChunks.find(KeyOf(cx, cy));
            if (it == mChunks.end()) continue;
            for (SpriteRenderer* r : it->second)
                fn(r);
        }
}

} // namespace engine
