/*
 * Wraps a raw block in a shared pointer whose deleter asks the kernel pool first, then the global
 * heap, and otherwise calls free.
 */
#include "kernel/graphics/BufferSharedPtr.h"

#include "kernel/memory/GlobalHeap.h"
#include "kernel/memory/KernelMemory.h"

#include <cstdlib>

std::shared_ptr<void> MakeBufferSharedPtr(void* pointer, bool owns) {
    if (!owns || !pointer) return std::shared_ptr<void>(pointer, [](void*) {});
    return std::shared_ptr<void>(pointer, [](void* p) {
        if (Kernel::FreeKernelMemory(p)) return;
        if (QX::IsHeapBlock(p)) QX::HeapFree(p);
        else std::free(p);
    });
}
