#include "kernel/memory/QXAllocator.h"

#include "kernel/memory/ArenaAllocator.h"
#include "kernel/memory/CAlloc.h"
#include "kernel/memory/GlobalHeap.h"

#include <atomic>
#include <cstdint>
#include <mutex>

namespace QX {
namespace QXAllocatorLocal {

constexpr std::uint64_t kGeneralSize = 0x1000000;

// One set of process allocators. Plain pointers in constant-initialised statics: the set is never
// destroyed by the exit handlers, only by ReleaseAllocators, so a static object destroyed at exit
// still gives its blocks back to a live allocator.
struct ProcessAllocators {
    Kernel::CAlloc* general = nullptr;
    SmallAllocator* small = nullptr;
    MiddleAllocator* middle = nullptr;
    std::uint64_t generalEmpty = 0; // the general allocator's free total while it holds nothing

    bool Empty() const {
        return small->ChunksUsed() == 0 && middle->ChunksUsed() == 0 && general->FreeTotal() == generalEmpty;
    }
    void Destroy() {
        delete general;
        delete small;
        delete middle;
        *this = ProcessAllocators{};
    }
};

constinit ProcessAllocators s_allocators;
constinit std::atomic<SmallAllocator*> s_small{nullptr};
constinit std::atomic<MiddleAllocator*> s_middle{nullptr};

// Sets released while blocks of them were still held (by static objects that outlive the game):
// kept, so those blocks stay valid and go back to the set they came from.
constexpr int kMaxRetired = 16;
constinit ProcessAllocators s_retired[kMaxRetired];
constinit std::atomic<int> s_retiredCount{0};

ProcessAllocators& Allocators() { return s_allocators; }

std::mutex& InitMutex() {
    static std::mutex m;
    return m;
}

// Gives a block back to the retired set it came from; false when it is from none of them.
bool FreeRetired(void* p) {
    const int count = s_retiredCount.load(std::memory_order_acquire);
    for (int i = 0; i < count; ++i) {
        ProcessAllocators& r = s_retired[i];
        if (r.small->Free(p) || r.middle->Free(p)) return true;
        if (r.general->Contains(p)) {
            r.general->FreeLocked(p);
            return true;
        }
    }
    return false;
}

} // namespace QXAllocatorLocal

void InitAllocators() {
    QXAllocatorLocal::ProcessAllocators& a = QXAllocatorLocal::Allocators();
    if (QXAllocatorLocal::s_small.load(std::memory_order_acquire)) return;
    std::lock_guard lock(QXAllocatorLocal::InitMutex());
    if (QXAllocatorLocal::s_small.load(std::memory_order_acquire)) return;
    if (const int count = QXAllocatorLocal::s_retiredCount.load(); count > 0) {
        // The set the last release kept aside: its held blocks stay valid, its free room is used
        // again. It is made current before it leaves the retired list, so that a block freed
        // meanwhile always finds it.
        a = QXAllocatorLocal::s_retired[count - 1];
        QXAllocatorLocal::s_middle = a.middle;
        QXAllocatorLocal::s_small.store(a.small, std::memory_order_release);
        QXAllocatorLocal::s_retiredCount.store(count - 1, std::memory_order_release);
        return;
    }
    a.small = new SmallAllocator();
    a.middle = new MiddleAllocator();
    a.general = new Kernel::CAlloc(QXAllocatorLocal::kGeneralSize, 16, false, true, "QX memory allocator");
    a.generalEmpty = a.general->FreeTotal();
    QXAllocatorLocal::s_middle = a.middle;
    QXAllocatorLocal::s_small.store(a.small, std::memory_order_release);
}

void ReleaseAllocators() {
    std::lock_guard lock(QXAllocatorLocal::InitMutex());
    QXAllocatorLocal::ProcessAllocators& a = QXAllocatorLocal::Allocators();
    if (!a.general) return;
    if (!a.Empty()) {
        // Blocks still held keep their set alive; with no room to keep it, the set stays in use.
        const int count = QXAllocatorLocal::s_retiredCount.load();
        if (count == QXAllocatorLocal::kMaxRetired) return;
        QXAllocatorLocal::s_retired[count] = a;
        QXAllocatorLocal::s_retiredCount.store(count + 1, std::memory_order_release);
        QXAllocatorLocal::s_small = nullptr;
        QXAllocatorLocal::s_middle = nullptr;
        a = QXAllocatorLocal::ProcessAllocators{};
        return;
    }
    QXAllocatorLocal::s_small = nullptr;
    QXAllocatorLocal::s_middle = nullptr;
    a.Destroy();
}

Kernel::CAlloc* GeneralAllocator() { return QXAllocatorLocal::Allocators().general; }

void* Allocate(std::size_t n) {
    SmallAllocator* small = QXAllocatorLocal::s_small.load(std::memory_order_acquire);
    if (!small) {
        InitAllocators();
        small = QXAllocatorLocal::s_small;
    }
    QXAllocatorLocal::ProcessAllocators& a = QXAllocatorLocal::Allocators();
    if (n <= SmallAllocator::MaxSize()) {
        if (void* p = small->Allocate(n)) return p;
    }
    if (n <= MiddleAllocator::MaxSize()) {
        if (void* p = QXAllocatorLocal::s_middle.load(std::memory_order_relaxed)->Allocate(n)) return p;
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
    QXAllocatorLocal::ProcessAllocators& a = QXAllocatorLocal::Allocators();
    if (SmallAllocator* small = QXAllocatorLocal::s_small.load(std::memory_order_acquire); small && small->Free(p)) return;
    if (MiddleAllocator* middle = QXAllocatorLocal::s_middle.load(std::memory_order_acquire); middle && middle->Free(p)) return;
    if (a.general && a.general->Contains(p)) {
        a.general->FreeLocked(p);
        return;
    }
    if (QXAllocatorLocal::FreeRetired(p)) return;
    HeapFree(p);
}

Source SourceOf(const void* p) {
    QXAllocatorLocal::ProcessAllocators& a = QXAllocatorLocal::Allocators();
    if (a.small && a.small->Contains(p)) return Source::Small;
    if (a.middle && a.middle->Contains(p)) return Source::Middle;
    if (a.general && a.general->Contains(p)) return Source::General;
    for (int i = 0; i < QXAllocatorLocal::s_retiredCount.load(std::memory_order_acquire); ++i) {
        const QXAllocatorLocal::ProcessAllocators& r = QXAllocatorLocal::s_retired[i];
        if (r.small->Contains(p)) return Source::Small;
        if (r.middle->Contains(p)) return Source::Middle;
        if (r.general->Contains(p)) return Source::General;
    }
    if (IsHeapBlock(p)) return Source::Heap;
    return Source::Other;
}

} // namespace QX
