// The allocator of the game's containers and shared objects. Requests are routed by size: up to
// 512 bytes the small arena, up to 16384 bytes the middle arena (each falls through when its chunks
// are used up), larger ones the 16 MiB best-fit "QX memory allocator" when its largest gap fits,
// else the global heap.
#pragma once

#include <cstddef>
#include <memory>

namespace Kernel {
class CAlloc;
}

namespace QX {

class Lockable;

// Creates the general allocator and the two arenas once.
void InitAllocators();
// Releases the three process allocators as the last step of the kernel exit (their memory goes back
// to the global heap). While blocks of them are still held (static objects that outlive the game),
// the set is kept aside so those blocks can still be freed, and the next InitAllocators takes it
// back into use as it is: a kernel started again and again in one process (tests, a restarted game)
// does not take a fresh set from the global heap each time.
void ReleaseAllocators();

void* Allocate(std::size_t size);
void Free(void* pointer);

// The process allocators (null before InitAllocators and after ReleaseAllocators).
Kernel::CAlloc* GeneralAllocator();

// Which allocator a pointer came from (for tests and statistics).
enum class Source { Small, Middle, General, Heap, Other };
Source SourceOf(const void* pointer);

class AllocImpl {
public:
    AllocImpl() { InitAllocators(); }
    virtual ~AllocImpl() = default;
};

template <class T>
class Allocator : public AllocImpl {
public:
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        void* p = Allocate(n * sizeof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) { Free(p); }

    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};

// Makes a shared object through the program's allocator.
template <class T, class... Args>
std::shared_ptr<T> MakeShared(Args&&... args) {
    return std::allocate_shared<T>(Allocator<T>(), std::forward<Args>(args)...);
}

} // namespace QX
