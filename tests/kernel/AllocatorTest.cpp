#include "kernel/memory/ArenaAllocator.h"
#include "kernel/memory/BestFitArea.h"
#include "kernel/memory/CAlloc.h"
#include "kernel/memory/GlobalHeap.h"
#include "kernel/memory/KernelMemory.h"
#include "kernel/memory/QXAllocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOCATOR_TEST_LEAK_CHECKER 1
#endif
#endif
#if !defined(ALLOCATOR_TEST_LEAK_CHECKER) && defined(__SANITIZE_ADDRESS__)
#define ALLOCATOR_TEST_LEAK_CHECKER 1
#endif
#ifdef ALLOCATOR_TEST_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace AllocatorTestLocal {

TEST(QXAllocate, RoutesBySize) {
    struct Case {
        std::size_t size;
        QX::Source source;
    };
    const Case cases[] = {
        {1, QX::Source::Small},        {16, QX::Source::Small},     {512, QX::Source::Small},
        {513, QX::Source::Middle},     {16384, QX::Source::Middle}, {16385, QX::Source::General},
        {0x1000000, QX::Source::Heap},
    };
    for (const Case& c : cases) {
        void* p = QX::Allocate(c.size);
        ASSERT_NE(p, nullptr) << c.size;
        EXPECT_EQ(QX::SourceOf(p), c.source) << c.size;
        std::memset(p, 0xAB, c.size);
        QX::Free(p);
    }
}

TEST(QXAllocate, FallsThroughWhenSmallChunksAreUsedUp) {
    std::vector<void*> blocks;
    void* p = nullptr;
    while ((p = QX::Allocate(512)) && QX::SourceOf(p) == QX::Source::Small)
        blocks.push_back(p);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(QX::SourceOf(p), QX::Source::Middle);
    void* tiny = QX::Allocate(16);
    EXPECT_EQ(QX::SourceOf(tiny), QX::Source::Middle);
    QX::Free(tiny);
    QX::Free(p);
    for (void* b : blocks)
        QX::Free(b);
    // Freed chunks go back to the pool: small requests are served by the small arena again.
    void* again = QX::Allocate(16);
    EXPECT_EQ(QX::SourceOf(again), QX::Source::Small);
    QX::Free(again);
}

TEST(ArenaAllocator, EmptyChunkReturnsToPoolForAnyClass) {
    QX::ArenaAllocator<4096, 2, 16, 512> arena;
    void* a = arena.Allocate(16);
    void* b = arena.Allocate(512);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(arena.ChunksUsed(), 2u);
    EXPECT_EQ(arena.Allocate(600), nullptr); // above the largest class
    void* c = arena.Allocate(400);           // the 512 class, same chunk
    EXPECT_EQ(arena.ChunksUsed(), 2u);
    EXPECT_TRUE(arena.Free(a));
    EXPECT_EQ(arena.ChunksUsed(), 1u);
    void* d = arena.Allocate(512); // needs no new chunk: 8 blocks per 4096
    EXPECT_EQ(arena.ChunksUsed(), 1u);
    EXPECT_TRUE(arena.Free(b));
    EXPECT_TRUE(arena.Free(c));
    EXPECT_TRUE(arena.Free(d));
    EXPECT_EQ(arena.ChunksUsed(), 0u);
    void* outside = QX::HeapAlloc(64);
    EXPECT_FALSE(arena.Free(outside));
    QX::HeapFree(outside);
}

struct BestFit : ::testing::Test {
    alignas(64) unsigned char buffer[4096];
    Kernel::BestFitArea<64> area;
    void SetUp() override { area.Init(buffer, sizeof(buffer)); }
};

TEST_F(BestFit, EqualLeftoversGoToTheLowerAddress) {
    // Two holes of 256 used bytes each, separated and followed by live blocks.
    void* a = area.Allocate(16, 192); // used 256
    void* b = area.Allocate(16, 100);
    void* c = area.Allocate(16, 192);
    void* d = area.Allocate(16, 100);
    ASSERT_TRUE(a && b && c && d);
    area.Free(c);
    area.Free(a);
    void* e = area.Allocate(16, 100);
    ASSERT_NE(e, nullptr);
    EXPECT_LT(e, b) << "the hole behind the first block is the lower one";
}

TEST_F(BestFit, ExactFitIsPreferredOverALargerGap) {
    void* a = area.Allocate(16, 192);
    void* b = area.Allocate(16, 100);
    area.Free(a); // a hole of exactly 256 used bytes at the bottom, the big gap at the top
    void* c = area.Allocate(16, 192);
    EXPECT_EQ(c, a);
    area.Free(c);
    area.Free(b);
}

TEST_F(BestFit, FreeingNextToTheFirstBlockGivesItTheWholeGap) {
    void* a = area.Allocate(16, 100);
    area.Free(a);
    EXPECT_EQ(area.First()->gap, sizeof(buffer) - 64);
    EXPECT_EQ(area.Last(), area.First());
}

TEST_F(BestFit, AlignmentAndExhaustion) {
    void* p = area.Allocate(256, 10);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 256, 0u);
    EXPECT_EQ(area.Allocate(16, 8192), nullptr);
}

TEST(CAlloc, LargestGapAndFreeTotal) {
    Kernel::CAlloc alloc(65536, 16, false, true, "test");
    ASSERT_TRUE(alloc.IsValid());
    EXPECT_EQ(alloc.FreeTotal(), 65536u - 64);
    void* a = alloc.AllocateLocked(1000);
    void* b = alloc.AllocateLocked(1000);
    ASSERT_TRUE(a && b);
    EXPECT_LT(alloc.LargestGap(), 65536u - 64);
    EXPECT_TRUE(alloc.Contains(a));
    alloc.FreeLocked(b);
    alloc.FreeLocked(a);
    EXPECT_EQ(alloc.FreeTotal(), 65536u - 64);
    EXPECT_EQ(alloc.LargestGap(), 65536u - 64);
}

TEST(GlobalHeap, ReallocCopiesAndCallocZeroes) {
    auto* p = static_cast<char*>(QX::HeapAlloc(10));
    std::memcpy(p, "0123456789", 10);
    auto* q = static_cast<char*>(QX::HeapRealloc(p, 20));
    EXPECT_EQ(std::memcmp(q, "0123456789", 10), 0);
    EXPECT_TRUE(QX::IsHeapBlock(q));
    QX::HeapFree(q);
    auto* z = static_cast<unsigned char*>(QX::HeapCalloc(4, 8));
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(z[i], 0);
    QX::HeapFree(z);
    EXPECT_EQ(QX::HeapCalloc(static_cast<std::size_t>(-1), 16), nullptr);
}

#ifdef ALLOCATOR_TEST_LEAK_CHECKER
// Puts a fresh malloc'd block's pointer into the pool block only, leaving no copy in this frame
// (popped on return) or in the return register.
[[gnu::noinline]] int HoldInPool(void** holder) {
    holder[3] = std::malloc(100);
    return 0;
}
// Overwrites the stack below the caller, where a spilled copy of the pointer could stay.
[[gnu::noinline]] void ScrubStack() {
    volatile char zeros[16384];
    for (auto& zero : zeros)
        zero = 0;
}
#endif

// Under the sanitizers the pool is not static data, which the leak checker scans anyway: the part
// of it that blocks have reached is handed to the checker. A malloc'd block whose only pointer
// sits in a pool block far above everything allocated so far is still reachable, not a leak.
TEST(GlobalHeap, ABlockReachedOnlyFromThePoolIsNoLeakForTheLeakChecker) {
#ifndef ALLOCATOR_TEST_LEAK_CHECKER
    GTEST_SKIP() << "only the sanitizer build has a leak checker";
#else
    void* spacer = QX::HeapAlloc(std::size_t{24} << 20);
    ASSERT_NE(spacer, nullptr);
    auto** holder = static_cast<void**>(QX::HeapAlloc(64));
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(QX::IsHeapBlock(holder));
    EXPECT_EQ(HoldInPool(holder), 0);
    ScrubStack();
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    std::free(holder[3]);
    QX::HeapFree(holder);
    QX::HeapFree(spacer);
#endif
}

// The kernel started and stopped again and again in one process (tests, a restarted game), each
// time with a block of its pool still held by something that outlives it (a static object's
// string, given back only in the next run): the pool is taken back into use rather than a new one
// taken from the heap each time, so the heap is not used up.
TEST(KernelMemory, ARestartReusesThePoolThatHeldBlocks) {
    void* held = nullptr;
    Kernel::CAlloc* first = nullptr;
    for (int run = 0; run < 80; ++run) {
        Kernel::CreateKernelMemory();
        Kernel::CAlloc* pool = Kernel::GetKernelMemory();
        ASSERT_NE(pool, nullptr);
        if (!first) first = pool;
        EXPECT_EQ(pool, first) << "run " << run;
        void* block = pool->Allocate(16, 64);
        ASSERT_NE(block, nullptr) << "run " << run;
        Kernel::KernelDeallocate(held);
        held = block;
        Kernel::DestroyKernelMemory();
        EXPECT_EQ(Kernel::GetKernelMemory(), nullptr);
    }
    void* big = QX::HeapAlloc(std::size_t{192} << 20);
    EXPECT_NE(big, nullptr);
    QX::HeapFree(big);
    // The last block goes back to the retired pool; the next exit then frees the pool.
    Kernel::KernelDeallocate(held);
    Kernel::CreateKernelMemory();
    Kernel::DestroyKernelMemory();
}

// The process allocators likewise: a game whose exit leaves a block of them held by a static object
// keeps its set aside, and the next start takes that set back instead of a new one from the global
// heap (a set takes tens of megabytes: a few dozen restarts would use the heap up).
TEST(QXAllocate, ARestartReusesTheSetThatHeldBlocks) {
    std::vector<void*> held;
    Kernel::CAlloc* first = nullptr;
    for (int run = 0; run < 24; ++run) {
        QX::InitAllocators();
        Kernel::CAlloc* general = QX::GeneralAllocator();
        ASSERT_NE(general, nullptr);
        if (!first) first = general;
        EXPECT_EQ(general, first) << "run " << run;
        held.push_back(QX::Allocate(24));        // small arena
        held.push_back(QX::Allocate(3000));      // middle arena
        held.push_back(QX::Allocate(256 << 10)); // general allocator
        ASSERT_EQ(QX::SourceOf(held.back()), QX::Source::General) << "run " << run;
        QX::ReleaseAllocators();
        EXPECT_EQ(QX::GeneralAllocator(), nullptr);
    }
    // Every held block still goes back to where it came from.
    for (void* p : held)
        QX::Free(p);
    QX::InitAllocators();
    EXPECT_EQ(QX::GeneralAllocator(), first);
    EXPECT_EQ(QX::SourceOf(QX::Allocate(1 << 20)), QX::Source::General);
}

} // namespace AllocatorTestLocal

#undef ALLOCATOR_TEST_LEAK_CHECKER
