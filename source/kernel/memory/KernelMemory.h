// "Kernel Memory": the kernel's own 7 MiB pool for kernel containers and strings, used by threads
// that have a scheduler record; everything else falls back to the global heap.
#pragma once

#include <cstddef>
#include <new>

namespace Kernel {

class CAlloc;

// Made by the kernel start before the scheduler, destroyed by the kernel exit after it.
void CreateKernelMemory();
void DestroyKernelMemory();
CAlloc* GetKernelMemory();

void* AllocKernelMemory(std::size_t size);
bool FreeKernelMemory(void* pointer);

// The allocator of kernel strings and containers.
void* KernelAllocate(std::size_t bytes);
void KernelDeallocate(void* pointer);

template <class T>
class CAllocator {
public:
    using value_type = T;
    CAllocator() = default;
    template <class U>
    CAllocator(const CAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* p = KernelAllocate(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { KernelDeallocate(p); }

    template <class U>
    bool operator==(const CAllocator<U>&) const {
        return true;
    }
};

} // namespace Kernel
