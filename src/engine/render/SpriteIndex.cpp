#include "engine/render/SpriteIndex.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr std::uint16_t kTooBig = 0xFFFF; // a moving sprite that never settles: its picture outgrows a chunk
// The block of chunks covers at most this many (a 4096-unit square of 8-unit chunks); sprites
// farther out go to chunks of their own.
constexpr std::int64_t kMaxBlockChunks = 512 * 512;

int ChunkXOf(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key >> 32)); }
int ChunkYOf(std::uint64_t key) { return static_cast<int>(static_cast<std::uint32_t>(key)); }
} // namespace

SpriteIndex::SpriteIndex() {
    // Room for the sprites that move at once in a busy level, kept from frame to frame.
    mPending.reserve(1024);
    mMoving.reserve(1024);
}

SpriteIndex::~SpriteIndex() {
    // Renderers may outlive the index (the scene goes after the render system at exit).
    auto forget = [](const List& list) {
        for (SpriteRenderer* r : list)
            r->mIndex = nullptr;
    };
    forget(mPending);
    forget(mMoving);
    auto forgetChunk = [](const Chunk& chunk) {
        for (SpriteRenderer* r = chunk.first; r; r = r->mNextInChunk)
            r->mIndex = nullptr;
    };
    for (const Chunk& chunk : mBlock)
        forgetChunk(chunk);
    for (const auto& [key, chunk] : mFar)
        forgetChunk(chunk);
}

int SpriteIndex::ChunkOf(float v) {
    // Far-off or undefined positions share the outermost chunks; they overlap no view anyway.
    if (!(v > -1e8f)) v = -1e8f;
    if (!(v < 1e8f)) v = 1e8f;
    return static_cast<int>(std::floor(v / ChunkSize));
}

const SpriteIndex::Chunk* SpriteIndex::ChunkAt(int cx, int cy) const {
    const int bx = cx - mBlockX, by = cy - mBlockY;
    if (bx >= 0 && bx < mBlockW && by >= 0 && by < mBlockH)
        return &mBlock[static_cast<std::size_t>(bx) * static_cast<std::size_t>(mBlockH) +
                       static_cast<std::size_t>(by)];
    if (mFar.empty()) return nullptr;
    auto it = mFar.find(KeyOf(cx, cy));
    return it == mFar.end() ? nullptr : &it->second;
}

SpriteIndex::Chunk* SpriteIndex::ChunkAt(int cx, int cy, bool make) {
    if (Chunk* chunk = const_cast<Chunk*>(static_cast<const SpriteIndex&>(*this).ChunkAt(cx, cy)))
        return chunk;
    return make ? &mFar[KeyOf(cx, cy)] : nullptr;
}

void SpriteIndex::Cover(int cx, int cy) {
    if (mBlockW > 0 && cx >= mBlockX && cx < mBlockX + mBlockW && cy >= mBlockY && cy < mBlockY + mBlockH)
        return;
    const std::int64_t x0 = mBlockW > 0 ? std::min<std::int64_t>(mBlockX, cx) : cx;
    const std::int64_t y0 = mBlockW > 0 ? std::min<std::int64_t>(mBlockY, cy) : cy;
    const std::int64_t x1 = mBlockW > 0 ? std::max<std::int64_t>(mBlockX + mBlockW - 1, cx) : cx;
    const std::int64_t y1 = mBlockW > 0 ? std::max<std::int64_t>(mBlockY + mBlockH - 1, cy) : cy;
    const std::int64_t w = x1 - x0 + 1, h = y1 - y0 + 1;
    if (w * h > kMaxBlockChunks) return; // left to the far chunks
    // The chunks' lists move with them: only the first sprite of each is held by its chunk.
    std::vector<Chunk> block(static_cast<std::size_t>(w * h));
    for (int bx = 0; bx < mBlockW; ++bx)
        for (int by = 0; by < mBlockH; ++by) {
            const std::int64_t nx = mBlockX + bx - x0, ny = mBlockY + by - y0;
            block[static_cast<std::size_t>(nx * h + ny)] =
                mBlock[static_cast<std::size_t>(bx) * static_cast<std::size_t>(mBlockH) +
                       static_cast<std::size_t>(by)];
        }
    // Far chunks the block now covers join it.
    for (auto it = mFar.begin(); it != mFar.end();) {
        const std::int64_t fx = ChunkXOf(it->first), fy = ChunkYOf(it->first);
        if (fx < x0 || fx > x1 || fy < y0 || fy > y1) {
            ++it;
            continue;
        }
        block[static_cast<std::size_t>((fx - x0) * h + (fy - y0))] = it->second;
        it = mFar.erase(it);
    }
    mBlock.swap(block);
    mBlockX = static_cast<int>(x0);
    mBlockY = static_cast<int>(y0);
    mBlockW = static_cast<int>(w);
    mBlockH = static_cast<int>(h);
}

void SpriteIndex::PutIn(List& list, SpriteRenderer* r, Where where) {
    r->mSlot = static_cast<std::uint32_t>(list.size());
    r->mWhere = static_cast<std::uint8_t>(where);
    list.push_back(r);
}

void SpriteIndex::TakeOut(SpriteRenderer* r) {
    List* list = nullptr;
    switch (static_cast<Where>(r->mWhere)) {
    case Where::Pending:
        list = &mPending;
        break;
    case Where::Moving:
        list = &mMoving;
        break;
    case Where::Grid: {
        if (r->mPrevInChunk) {
            r->mPrevInChunk->mNextInChunk = r->mNextInChunk;
        } else if (Chunk* chunk = ChunkAt(ChunkXOf(r->mChunk), ChunkYOf(r->mChunk), false)) {
            chunk->first = r->mNextInChunk;
        }
        if (r->mNextInChunk) r->mNextInChunk->mPrevInChunk = r->mPrevInChunk;
        r->mPrevInChunk = r->mNextInChunk = nullptr;
        --mInGrid;
        r->mWhere = static_cast<std::uint8_t>(Where::None);
        return;
    }
    case Where::None:
        return;
    }
    SpriteRenderer* last = list->back();
    (*list)[r->mSlot] = last;
    last->mSlot = r->mSlot;
    list->pop_back();
    r->mWhere = static_cast<std::uint8_t>(Where::None);
}

void SpriteIndex::Add(SpriteRenderer* r) {
    if (r->mIndex == this) return;
    if (r->mIndex) r->mIndex->Remove(r);
    r->mIndex = this;
    r->mStill = 0;
    PutIn(mPending, r, Where::Pending);
    ++mCount;
}

void SpriteIndex::Remove(SpriteRenderer* r) {
    if (r->mIndex != this) return;
    TakeOut(r);
    r->mIndex = nullptr;
    if (--mCount == 0) {
        // An empty scene starts the grid afresh (a scene change, a cleared level).
        mBlock.clear();
        mBlock.shrink_to_fit();
        mBlockX = mBlockY = mBlockW = mBlockH = 0;
        mFar.clear();
        mReach = 0;
        mMinX = mMinY = 0;
        mMaxX = mMaxY = -1;
    }
}

void SpriteIndex::Moved(SpriteRenderer* r) {
    if (r->mIndex != this) return;
    r->mStill = 0;
    if (static_cast<Where>(r->mWhere) != Where::Grid) return;
    TakeOut(r);
    PutIn(mMoving, r, Where::Moving);
}

void SpriteIndex::Place(SpriteRenderer* r) {
    const Rect box = SpriteRenderer::BoxOf(r->placement());
    const float reach = std::max(box.width, box.height) / 2;
    if (!(reach <= ChunkSize)) {
        r->mStill = kTooBig;
        PutIn(mMoving, r, Where::Moving);
        return;
    }
    const int cx = ChunkOf(box.x + box.width / 2), cy = ChunkOf(box.y + box.height / 2);
    mReach = std::max(mReach, reach);
    if (mMaxX < mMinX) {
        mMinX = mMaxX = cx;
        mMinY = mMaxY = cy;
    } else {
        mMinX = std::min(mMinX, cx);
        mMaxX = std::max(mMaxX, cx);
        mMinY = std::min(mMinY, cy);
        mMaxY = std::max(mMaxY, cy);
    }
    Cover(cx, cy);
    Chunk* chunk = ChunkAt(cx, cy, true);
    r->mChunk = KeyOf(cx, cy);
    r->mPrevInChunk = nullptr;
    r->mNextInChunk = chunk->first;
    if (chunk->first) chunk->first->mPrevInChunk = r;
    chunk->first = r;
    r->mWhere = static_cast<std::uint8_t>(Where::Grid);
    ++mInGrid;
}

void SpriteIndex::Update() {
    for (SpriteRenderer* r : mPending) {
        r->mWhere = static_cast<std::uint8_t>(Where::None);
        Place(r);
    }
    mPending.clear();
    for (std::size_t i = 0; i < mMoving.size();) {
        SpriteRenderer* r = mMoving[i];
        if (r->mStill != kTooBig && ++r->mStill >= SettleFrames) {
            TakeOut(r); // the last one takes its slot: look at slot i again
            Place(r);
            if (mMoving.size() > i && mMoving[i] == r) ++i;
            continue;
        }
        ++i;
    }
}

} // namespace engine
