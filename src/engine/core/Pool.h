#pragma once
// Pooled storage for scene objects and their components. A level makes and drops tens of thousands
// of them at once; from the general heap they come back scattered over memory (and freeing them
// makes the heap merge and sort its free blocks), so walking a level's objects misses the cache at
// every step. Here each block size has its own pool: blocks are carved one after another from large
// slabs, and a freed block is the next one handed out, so a level built after another one reuses
// the same memory in order.
//
// Pools only grow; their memory is kept for the next level. Builds with AddressSanitizer use the
// general heap instead, so that it still sees every use of a freed object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace engine {

namespace detail {

class BlockPool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 1024; // larger blocks come from the general heap

    // The pool of blocks of at least `size` bytes (size <= kLargest).
    static BlockPool& ForSize(std::size_t size);

    // A pool of its own (the shared ones above are never destroyed); `size` a multiple of kGranule.
    explicit BlockPool(std::size_t size) : mSize(size) {}
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate() {
        if (mFree) {
            FreeBlock* b = mFree;
            mFree = b->next;
            return b;
        }
        if (mNext == mEnd) NewSlab();
        void* p = mNext;
        mNext += mSize;
        return p;
    }
    void Free(void* p) {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = mFree;
        mFree = b;
    }

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void NewSlab();

    std::size_t mSize;
    FreeBlock* mFree = nullptr;
    char* mNext = nullptr;
    char* mEnd = nullptr;
    void* mSlabs = nullptr; // each slab begins with the address of the one made before it
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kPooling = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kPooling = false;
#else
inline constexpr bool kPooling = true;
#endif
#else
inline constexpr bool kPooling = true;
#endif

} // namespace detail

// An allocator drawing blocks of up to BlockPool::kLargest bytes from the pools (larger ones from
// the general heap).
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}

    static constexpr bool kPoolable = detail::kPooling && alignof(T) <= detail::BlockPool::kGranule;

    T* allocate(std::size_t n) {
        if (kPoolable && n == 1 && sizeof(T) <= detail::BlockPool::kLargest)
            return static_cast<T*>(Single().Allocate());
        if (kPoolable && n <= detail::BlockPool::kLargest / sizeof(T))
            return static_cast<T*>(detail::BlockPool::ForSize(n * sizeof(T)).Allocate());
        if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        else
            return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (kPoolable && n == 1 && sizeof(T) <= detail::BlockPool::kLargest)
            Single().Free(p);
        else if (kPoolable && n <= detail::BlockPool::kLargest / sizeof(T))
            detail::BlockPool::ForSize(n * sizeof(T)).Free(p);
        else if constexpr (alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            ::operator delete (p, std::align_val_t{alignof(T)});
        else
            ::operator delete(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const noexcept {
        return true;
    }

private:
    static detail::BlockPool& Single() {
        static detail::BlockPool& pool = detail::BlockPool::ForSize(sizeof(T));
        return pool;
    }
};

// std::make_shared with the object and its count in one pooled block.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
}

} // namespace engine
