// The block pool promises 16-byte blocks on every platform. On wasm32 plain operator new gives
// only 8-byte alignment; this program replaces the global allocator with one that does the same
// (every block it hands out sits 8 bytes past a 16-byte boundary), so the promise is checked here
// on the desktop too. A program of its own: the replacement would disturb the rest of the suite.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Pool.h"

namespace {

void* EightAligned(std::size_t n) {
    // Room in front for the address malloc gave, which sits just before the block.
    auto* raw = static_cast<unsigned char*>(std::malloc(n + 32));
    if (!raw) return nullptr;
    unsigned char* p = raw + sizeof(void*);
    while (reinterpret_cast<std::uintptr_t>(p) % 16 != 8)
        ++p;
    reinterpret_cast<unsigned char**>(p)[-1] = raw;
    return p;
}
void Release(void* p) noexcept {
    if (p) std::free(static_cast<unsigned char**>(p)[-1]);
}

} // namespace

void* operator new(std::size_t n) {
    if (void* p = EightAligned(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = EightAligned(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return EightAligned(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return EightAligned(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace {

using engine::detail::BlockPool;

TEST(PoolAlignment, TheReplacedAllocatorGivesOnlyEightBytes) {
    // Otherwise the test below would prove nothing.
    void* p = ::operator new(64);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 8u);
    ::operator delete(p);
}

TEST(PoolAlignment, EveryBlockOfEverySlabIsSixteenByteAligned) {
    for (std::size_t size : {16u, 48u, 208u, 1024u}) {
        BlockPool pool(size);
        std::vector<void*> blocks;
        // Enough blocks for three slabs of 256 KiB, and a freed block handed out again.
        const std::size_t count = 3 * 256 * 1024 / size;
        for (std::size_t i = 0; i < count; ++i)
            blocks.push_back(pool.Allocate());
        pool.Free(blocks[count / 2]);
        blocks.push_back(pool.Allocate());
        std::size_t misaligned = 0;
        for (void* b : blocks)
            misaligned += reinterpret_cast<std::uintptr_t>(b) % BlockPool::kGranule != 0;
        EXPECT_EQ(misaligned, 0u) << "blocks of " << size << " bytes";
    }
}

} // namespace
