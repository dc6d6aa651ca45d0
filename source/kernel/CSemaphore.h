// Kernel::CSemaphore: the program's mutual-exclusion lock. Recursive for its owner and aware of
// the scheduler: a thread that must wait parks in the scheduler, waiters are served by priority,
// and the lock passes straight from holder to waiter.
#pragma once

#include <cstdint>

namespace Kernel {

class CSemaphore {
public:
    virtual ~CSemaphore() = default;

    // Takes the lock for the caller; true when the caller has been queued and must wait. Called
    // with the scheduler lock held (CSemaphoreSuper takes it).
    bool Lock();
    // Releases one level; hands the lock to the first waiter when the count would reach 0.
    void Unlock();

    bool m_recursive = true;
    std::uint32_t m_count = 0;
    std::uint64_t m_firstWaiter = 0;
    std::uint64_t m_owner = ~0ull;
};

} // namespace Kernel
