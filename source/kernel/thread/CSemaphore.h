// Kernel::CSemaphore: the program's mutual-exclusion lock. Recursive for its owner and aware of
// the scheduler: a thread that must wait parks in the scheduler, waiters are served by priority,
// and the lock passes straight from holder to waiter.
#pragma once

#include <cstdint>

namespace Kernel {

class CSemaphore {
public:
    virtual ~CSemaphore() = default;

    // Takes the lock for the caller; true when the caller must wait: a scheduler thread has then
    // been queued and marked; a thread without a record must try again. Called with the scheduler
    // lock held (LockSemaphore takes it).
    bool Lock();
    // Releases one level; hands the lock to the first waiter when the count would reach 0.
    void Unlock();

    bool m_recursive = true;
    std::uint32_t m_count = 0;
    std::uint64_t m_firstWaiter = 0;
    std::uint64_t m_owner = ~0ull;
};

// Takes the lock for the caller, parking in the scheduler while another thread holds it (a thread
// without a scheduler record waits in short sleeps instead).
void LockSemaphore(CSemaphore& semaphore);

} // namespace Kernel
