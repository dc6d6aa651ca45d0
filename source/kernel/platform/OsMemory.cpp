/*
 * Maps private anonymous pages without reserving swap for them, and turns MAP_FAILED into null.
 */
#include "kernel/platform/OsMemory.h"

#include <sys/mman.h>

namespace Kernel::Platform {

void* OsReserveMemory(std::size_t size) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

} // namespace Kernel::Platform
