/*
 * Serves memory from four sources in turn: small pool, middle pool, general arena and the heap. A
 * request too big for a pool, or refused by it, moves on to the next source. Free and SourceOf
 * find the owner by asking the same sources in the same order, so blocks carry no tag for the
 * caller to keep.
 */
#include "kernel/QXAllocator.h"

#include "kernel/ArenaAllocator.h"
#include "kernel/CAlloc.h"
#include "kernel/GlobalHeap.h"

#include <mutex>

namespace QX {
namespace {

struct ProcessAllocators {
    std::shared_ptr<Kernel::CAlloc> general;
    std::shared_ptr<SmallAllocator> small;
    std::shared_ptr<MiddleAllocator> middle;
};

ProcessAllocators& Allocators() {
    static ProcessAllocators allocators;
    return allocators;
}

std::mutex& InitMutex() {
    static std::mutex m;
    return m;
}

} // namespace

void InitAllocators() {
    ProcessAllocators& a = Allocators();
    if (a.general) return;
    std::lock_guard lock(InitMutex());
    if (a.general) return;
    a.small = std::make_shared<SmallAllocator>();
    a.middle = std::make_shared<MiddleAllocator>();
    // Assigned last because the early returns above test general alone.
    a.general = std::make_shared<Kernel::CAlloc>(0x1000000, 16, false, true, "QX memory allocator");
}

void ReleaseAllocators() {
    std::lock_guard lock(InitMutex());
    ProcessAllocators& a = Allocators();
    a.general.reset();
    a.small.reset();
    a.middle.reset();
}

Kernel::CAlloc* GeneralAllocator() { return Allocators().general.get(); }

void* Allocate(std::size_t n) {
    InitAllocators();
    ProcessAllocators& a = Allocators();
    if (n <= SmallAllocator::MaxSize()) {
        if (void* p = a.small->Allocate(n)) return p;
    }
    if (n <= MiddleAllocator::MaxSize()) {
        if (void* p = a.middle->Allocate(n)) return p;
    }
    {
        Kernel::CAlloc& general = *a.general;
        // The lock spans the gap test and the allocation, so the gap cannot be taken in between.
        general.Lock();
        void* p = nullptr;
        // The gap must hold the block and some slack, rounded down to 16: for n = 100, 179 becomes
        // 176. Otherwise the heap serves the request.
        if (general.LargestGapUnlocked() >= ((n + 16 + 63) & ~std::size_t{15})) p = general.Allocate(16, n);
        general.Unlock();
        if (p) return p;
    }
    return HeapAlloc(n);
}

void Free(void* p) {
    if (!p) return;
    ProcessAllocators& a = Allocators();
    if (a.small && a.small->Free(p)) return;
    if (a.middle && a.middle->Free(p)) return;
    if (a.general && a.general->Contains(p)) {
        a.general->FreeLocked(p);
        return;
    }
    HeapFree(p);
}

Source SourceOf(const void* p) {
    ProcessAllocators& a = Allocators();
    if (a.small && a.small->Contains(p)) return Source::Small;
    if (a.middle && a.middle->Contains(p)) return Source::Middle;
    if (a.general && a.general->Contains(p)) return Source::General;
    if (IsHeapBlock(p)) return Source::Heap;
    return Source::Other;
}

} // namespace QX
