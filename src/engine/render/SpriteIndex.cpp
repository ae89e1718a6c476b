#include "engine/render/SpriteIndex.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr std::uint16_t kTooBig = 0xFFFF; // a moving sprite that never settles: its picture outgrows a chunk
}

SpriteIndex::~SpriteIndex() {
    // Renderers may outlive the index (the scene goes after the render system at exit).
    auto forget = [](const List& list) {
        for (SpriteRenderer* r : list)
            r->mIndex = nullptr;
    };
    forget(mPending);
    forget(mMoving);
    for (const auto& [key, list] : mChunks)
        forget(list);
}

int SpriteIndex::ChunkOf(float v) {
    // Far-off or undefined positions share the outermost chunks; they overlap no view anyway.
    if (!(v > -1e8f)) v = -1e8f;
    if (!(v < 1e8f)) v = 1e8f;
    return static_cast<int>(std::floor(v / ChunkSize));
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
    case Where::Grid:
        list = &mChunks[r->mChunk];
        break;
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
        mChunks.clear();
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
    r->mChunk = KeyOf(cx, cy);
    PutIn(mChunks[r->mChunk], r, Where::Grid);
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
