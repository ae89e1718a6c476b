#include "engine/core/Pool.h"

#include <algorithm>
#include <new>

namespace engine::detail {

BlockPool& BlockPool::ForSize(std::size_t size) {
    // The pool of every size is made at once, in place: a list that first reaches a size in the
    // middle of play (a body's first contact, a crowd's longest list) finds its pool without
    // allocating. The storage has no destructor: objects still go after static destruction began.
    static constexpr std::size_t kPools = kLargest / kGranule + 1;
    struct Pools {
        alignas(BlockPool) unsigned char storage[kPools][sizeof(BlockPool)];
        Pools() {
            for (std::size_t i = 0; i < kPools; ++i)
                ::new (static_cast<void*>(storage[i])) BlockPool(std::max<std::size_t>(1, i) * kGranule);
        }
    };
    static Pools pools;
    const std::size_t index = (size + kGranule - 1) / kGranule;
    return *std::launder(reinterpret_cast<BlockPool*>(pools.storage[index]));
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
