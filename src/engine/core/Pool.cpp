#include "engine/core/Pool.h"

#include <array>
#include <new>

namespace engine::detail {

BlockPool& BlockPool::ForSize(std::size_t size) {
    // Never destroyed: objects still go after static destruction has begun.
    static auto* pools = new std::array<BlockPool*, kLargest / kGranule + 1>{};
    const std::size_t index = (size + kGranule - 1) / kGranule;
    BlockPool*& pool = (*pools)[index];
    if (!pool) pool = new BlockPool(index * kGranule);
    return *pool;
}

BlockPool::~BlockPool() {
    while (mSlabs) {
        void* previous = *static_cast<void**>(mSlabs);
        ::operator delete (mSlabs, std::align_val_t{kGranule});
        mSlabs = previous;
    }
}

void BlockPool::NewSlab() {
    constexpr std::size_t kSlab = 256 * 1024;
    // The first granule links the slabs; the blocks follow it. Every block is a whole number of
    // granules from a granule-aligned start, so the slab itself must be granule-aligned: plain
    // operator new promises only 8 bytes on some platforms (wasm32).
    const std::size_t blocks = (kSlab - kGranule) / mSize;
    char* slab = static_cast<char*>(::operator new (kGranule + blocks * mSize, std::align_val_t{kGranule}));
    *reinterpret_cast<void**>(slab) = mSlabs;
    mSlabs = slab;
    mNext = slab + kGranule;
    mEnd = mNext + blocks * mSize;
}

} // namespace engine::detail
