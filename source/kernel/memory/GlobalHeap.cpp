#include "kernel/memory/GlobalHeap.h"

#include "kernel/memory/BestFitArea.h"
#include "kernel/platform/OsCriticalSection.h"

#include <cstring>
#include <mutex>
#include <new>

namespace QX {
namespace GlobalHeapLocal {

constexpr std::size_t kPoolSize = 0x18000000; // 384 MiB

// The pool lives in zero-initialised static data: pages that are never touched cost nothing.
alignas(4096) unsigned char s_pool[kPoolSize];

struct Heap {
    Kernel::BestFitArea<56> area;
    Kernel::Platform::OsCriticalSection lock;
};

Heap& TheHeap() {
    // Built on first use: static initialisers of the program already allocate.
    static Heap* heap = [] {
        static Heap instance;
        instance.area.Init(s_pool, kPoolSize);
        return &instance;
    }();
    return *heap;
}

} // namespace GlobalHeapLocal

void InitGlobalHeap() { GlobalHeapLocal::TheHeap(); }

void HeapLock() { GlobalHeapLocal::TheHeap().lock.Enter(); }
void HeapUnlock() { GlobalHeapLocal::TheHeap().lock.Leave(); }

void* HeapAllocAligned(std::size_t alignment, std::size_t size) {
    if (alignment < 16) alignment = 16;
    if ((alignment & (alignment - 1)) != 0) return nullptr;
    GlobalHeapLocal::Heap& heap = GlobalHeapLocal::TheHeap();
    heap.lock.Enter();
    void* p = heap.area.Allocate(alignment, size);
    heap.lock.Leave();
    return p;
}

void* HeapAlloc(std::size_t size) { return HeapAllocAligned(16, size); }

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

void HeapFreeBlock(void* pointer) { GlobalHeapLocal::TheHeap().area.Free(pointer); }

void HeapFree(void* pointer) {
    if (!pointer) return;
    GlobalHeapLocal::Heap& heap = GlobalHeapLocal::TheHeap();
    heap.lock.Enter();
    heap.area.Free(pointer);
    heap.lock.Leave();
}

bool IsHeapBlock(const void* pointer) {
    return pointer >= GlobalHeapLocal::s_pool && pointer < GlobalHeapLocal::s_pool + GlobalHeapLocal::kPoolSize;
}

std::size_t HeapPoolSize() { return GlobalHeapLocal::kPoolSize; }

} // namespace QX
