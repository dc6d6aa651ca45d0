#include "kernel/memory/GlobalHeap.h"

#include "kernel/memory/BestFitArea.h"
#include "kernel/platform/OsCriticalSection.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MASU_GLOBAL_HEAP_LEAK_ROOTS 1
#endif
#endif
#if !defined(MASU_GLOBAL_HEAP_LEAK_ROOTS) && defined(__SANITIZE_ADDRESS__)
#define MASU_GLOBAL_HEAP_LEAK_ROOTS 1
#endif

#ifdef MASU_GLOBAL_HEAP_LEAK_ROOTS
#include "kernel/platform/OsMemory.h"

#include <sanitizer/lsan_interface.h>
#endif

namespace QX {
namespace GlobalHeapLocal {

constexpr std::size_t kPoolSize = 0x18000000; // 384 MiB

#ifndef MASU_GLOBAL_HEAP_LEAK_ROOTS
// The pool lives in zero-initialised static data: pages that are never touched cost nothing.
alignas(4096) unsigned char s_pool[kPoolSize];
unsigned char* PoolBase() {
    return s_pool;
}
void NoteHighWater(const void*, std::size_t) {}
#else
// Under the address sanitizer the leak checker scans all static data at the end of a process,
// which for a pool in static data means touching all of its pages. The pool is reserved memory
// instead, and the part of it that blocks have reached is handed to the leak checker as a root
// region, a step at a time, so that the blocks it reaches from the pool still count as reachable.
constexpr std::size_t kRootStep = std::size_t{1} << 20;
unsigned char* PoolBase() {
    static unsigned char* base = [] {
        auto* p = static_cast<unsigned char*>(Kernel::Platform::OsReserveMemory(kPoolSize));
        if (!p) {
            std::fputs("QX::GlobalHeap: the pool cannot be reserved\n", stderr);
            std::abort();
        }
        return p;
    }();
    return base;
}
// Bytes from the pool's start already given to the leak checker; the heap lock is held (or the
// heap is being made).
std::size_t g_rootBytes = 0;
void NoteHighWater(const void* block, std::size_t size) {
    const std::size_t end =
        static_cast<std::size_t>(static_cast<const unsigned char*>(block) - PoolBase()) + size;
    if (end <= g_rootBytes) return;
    const std::size_t grown = std::min(kPoolSize, (end + kRootStep - 1) / kRootStep * kRootStep);
    __lsan_register_root_region(PoolBase() + g_rootBytes, grown - g_rootBytes);
    g_rootBytes = grown;
}
#endif

struct Heap {
    Kernel::BestFitArea<56> area;
    Kernel::Platform::OsCriticalSection lock;
};

Heap& TheHeap() {
    // Built on first use: static initialisers of the program already allocate.
    static Heap* heap = [] {
        static Heap instance;
        instance.area.Init(PoolBase(), kPoolSize);
        NoteHighWater(PoolBase(), 56);
        return &instance;
    }();
    return *heap;
}

} // namespace GlobalHeapLocal

void InitGlobalHeap() {
    GlobalHeapLocal::TheHeap();
}

void HeapLock() {
    GlobalHeapLocal::TheHeap().lock.Enter();
}
void HeapUnlock() {
    GlobalHeapLocal::TheHeap().lock.Leave();
}

void* HeapAllocAligned(std::size_t alignment, std::size_t size) {
    if (alignment < 16) alignment = 16;
    if ((alignment & (alignment - 1)) != 0) return nullptr;
    GlobalHeapLocal::Heap& heap = GlobalHeapLocal::TheHeap();
    heap.lock.Enter();
    void* p = heap.area.Allocate(alignment, size);
    if (p) GlobalHeapLocal::NoteHighWater(p, size);
    heap.lock.Leave();
    return p;
}

void* HeapAlloc(std::size_t size) {
    return HeapAllocAligned(16, size);
}

void* HeapCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > static_cast<std::size_t>(-1) / size) return nullptr;
    void* p = HeapAllocAligned(16, count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* HeapRealloc(void* pointer, std::size_t size) {
    void* fresh = HeapAlloc(size);
    if (!pointer || !fresh) return fresh;
    const auto old = Kernel::BestFitArea<56>::HeaderOf(pointer)->requested;
    std::memcpy(fresh, pointer, old < size ? old : size);
    HeapFree(pointer);
    return fresh;
}

void HeapFreeBlock(void* pointer) {
    GlobalHeapLocal::TheHeap().area.Free(pointer);
}

void HeapFree(void* pointer) {
    if (!pointer) return;
    GlobalHeapLocal::Heap& heap = GlobalHeapLocal::TheHeap();
    heap.lock.Enter();
    heap.area.Free(pointer);
    heap.lock.Leave();
}

bool IsHeapBlock(const void* pointer) {
    const unsigned char* base = GlobalHeapLocal::PoolBase();
    return pointer >= base && pointer < base + GlobalHeapLocal::kPoolSize;
}

std::size_t HeapPoolSize() {
    return GlobalHeapLocal::kPoolSize;
}

} // namespace QX

#undef MASU_GLOBAL_HEAP_LEAK_ROOTS
