#include "kernel/memory/QXAllocator.h"

#include "kernel/memory/ArenaAllocator.h"
#include "kernel/memory/CAlloc.h"
#include "kernel/memory/GlobalHeap.h"

#include <atomic>
#include <mutex>

namespace QX {
namespace {

struct ProcessAllocators {
    std::shared_ptr<Kernel::CAlloc> general;
    std::shared_ptr<SmallAllocator> small;
    std::shared_ptr<MiddleAllocator> middle;
};

// Plain static data (constant-initialised), so the hot path reads it without a guard.
constinit ProcessAllocators s_allocators;
constinit std::atomic<SmallAllocator*> s_small{nullptr};
constinit std::atomic<MiddleAllocator*> s_middle{nullptr};

ProcessAllocators& Allocators() { return s_allocators; }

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
    s_small = a.small.get();
    s_middle = a.middle.get();
    a.general = std::make_shared<Kernel::CAlloc>(0x1000000, 16, false, true, "QX memory allocator");
}

void ReleaseAllocators() {
    std::lock_guard lock(InitMutex());
    ProcessAllocators& a = Allocators();
    s_small = nullptr;
    s_middle = nullptr;
    a.general.reset();
    a.small.reset();
    a.middle.reset();
}

Kernel::CAlloc* GeneralAllocator() { return Allocators().general.get(); }

void* Allocate(std::size_t n) {
    SmallAllocator* small = s_small.load(std::memory_order_acquire);
    if (!small) {
        InitAllocators();
        small = s_small;
    }
    ProcessAllocators& a = Allocators();
    if (n <= SmallAllocator::MaxSize()) {
        if (void* p = small->Allocate(n)) return p;
    }
    if (n <= MiddleAllocator::MaxSize()) {
        if (void* p = s_middle.load(std::memory_order_relaxed)->Allocate(n)) return p;
    }
    {
        Kernel::CAlloc& general = *a.general;
        general.Lock();
        void* p = nullptr;
        if (general.LargestGapUnlocked() >= ((n + 16 + 63) & ~std::size_t{15})) p = general.Allocate(16, n);
        general.Unlock();
        if (p) return p;
    }
    return HeapAlloc(n);
}

void Free(void* p) {
    if (!p) return;
    ProcessAllocators& a = Allocators();
    if (SmallAllocator* small = s_small.load(std::memory_order_acquire); small && small->Free(p)) return;
    if (MiddleAllocator* middle = s_middle.load(std::memory_order_acquire); middle && middle->Free(p)) return;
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
