#include "kernel/memory/KernelMemory.h"

#include "kernel/memory/CAlloc.h"
#include "kernel/thread/CThread.h"
#include "kernel/memory/GlobalHeap.h"

#include <atomic>
#include <cstdlib>

namespace Kernel {
namespace KernelMemoryLocal {

std::atomic<CAlloc*> s_kernelMemory{nullptr};
// Set by the kernel exit: no new blocks, but blocks still held (strings of static objects) can
// still be given back to the area they came from.
std::atomic<bool> s_retired{false};

} // namespace KernelMemoryLocal

void CreateKernelMemory() {
    // A pool that the last exit retired because blocks of it were still held is taken back into
    // use as it is: its held blocks stay valid, and a kernel started again and again in one
    // process (tests, a restarted game) does not take a fresh pool from the heap each time.
    if (KernelMemoryLocal::s_kernelMemory) {
        KernelMemoryLocal::s_retired = false;
        return;
    }
    KernelMemoryLocal::s_kernelMemory = new CAlloc(0x700000, 16, false, true, "Kernel Memory");
    KernelMemoryLocal::s_retired = false;
}

void DestroyKernelMemory() {
    CAlloc* memory = KernelMemoryLocal::s_kernelMemory;
    if (!memory) return;
    if (memory->FreeTotal() == 0x700000 - 64) {
        KernelMemoryLocal::s_kernelMemory = nullptr;
        delete memory;
    } else {
        KernelMemoryLocal::s_retired = true;
    }
}

CAlloc* GetKernelMemory() { return KernelMemoryLocal::s_retired ? nullptr : KernelMemoryLocal::s_kernelMemory.load(); }

void* AllocKernelMemory(std::size_t size) {
    CAlloc* memory = KernelMemoryLocal::s_kernelMemory;
    if (!memory || KernelMemoryLocal::s_retired || CThread::GetCurrentId() == 0) return nullptr;
    memory->Lock();
    void* p = nullptr;
    if (((size + 16 + 63) & ~std::size_t{15}) < memory->LargestGapUnlocked()) p = memory->Allocate(16, size);
    memory->Unlock();
    return p;
}

bool FreeKernelMemory(void* pointer) {
    CAlloc* memory = KernelMemoryLocal::s_kernelMemory;
    if (memory && memory->Contains(pointer)) {
        memory->FreeLocked(pointer);
        return true;
    }
    return false;
}

void* KernelAllocate(std::size_t bytes) {
    if (void* p = AllocKernelMemory(bytes)) return p;
    return QX::HeapAllocAligned(16, bytes);
}

void KernelDeallocate(void* pointer) {
    if (!pointer) return;
    if (FreeKernelMemory(pointer)) return;
    if (QX::IsHeapBlock(pointer)) {
        QX::HeapLock();
        QX::HeapFreeBlock(pointer);
        QX::HeapUnlock();
        return;
    }
    std::free(pointer);
}

} // namespace Kernel
