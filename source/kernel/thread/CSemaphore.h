// Kernel::CSemaphore: the program's mutual-exclusion lock. Recursive for its owner and aware of
// the scheduler: a thread that must wait parks in the scheduler, waiters are served by priority,
// and the lock passes straight from holder to waiter.
//
// A free lock is taken, and a lock nobody waits for is given back, with one atomic operation on
// its state word, without the scheduler lock. Only a thread that has to wait, and the release of a
// lock that has waiters, take the scheduler lock: the waiter queue and the waiters' records are
// the scheduler's.
#pragma once

#include <atomic>
#include <cstdint>

namespace Kernel {

class CSemaphore {
public:
    CSemaphore() = default;
    // A copy of an object starts with a lock of its own, free.
    CSemaphore(const CSemaphore&) : CSemaphore() {}
    CSemaphore& operator=(const CSemaphore&) { return *this; }
    virtual ~CSemaphore() = default;

    // Takes the lock for the caller; true when the caller must wait: a scheduler thread has then
    // been queued and marked, and parks through RequestChangeThread; a thread without a record
    // must try again.
    bool Lock();
    // Releases one level; hands the lock to the first waiter when the count would reach 0.
    void Unlock();

    // Whether nobody holds the lock (it may be taken a moment later).
    bool IsFree() const { return m_state.load(std::memory_order_acquire) == kFree; }
    // The holder's identity (its scheduler id), ~0 when free; and its count of levels. For the
    // holder itself, or for a reader that holds the scheduler lock while the holder is parked.
    std::uint64_t Owner() const;
    std::uint32_t Count() const { return m_count; }

    bool m_recursive = true;

private:
    static constexpr std::uint64_t kFree = 0;
    // Set in the state word while threads are queued: the release then takes the slow path.
    static constexpr std::uint64_t kQueued = 1ull << 62;

    // kFree, or the holder's identity, with kQueued while the queue is not empty. Identities are
    // never 0: scheduler ids start at 1, threads without a record have the top bit set.
    std::atomic<std::uint64_t> m_state{kFree};
    // Levels taken by the holder; only the holder touches it (a hand-over sets it for the waiter,
    // which is parked until the hand-over is complete).
    std::uint32_t m_count = 0;
    // The queue's first record id, linked through the records; guarded by the scheduler lock.
    std::uint64_t m_firstWaiter = 0;
};

// Takes the lock for the caller, parking in the scheduler while another thread holds it (a thread
// without a scheduler record waits in short sleeps instead).
void LockSemaphore(CSemaphore& semaphore);

} // namespace Kernel
