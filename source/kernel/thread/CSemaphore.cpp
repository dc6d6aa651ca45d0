#include "kernel/thread/CSemaphore.h"

#include "kernel/thread/CThread.h"
#include "kernel/platform/OsThread.h"

namespace Kernel {
namespace CSemaphoreLocal {

// The owner identity of the caller: its scheduler id, or, for a thread without a record, a number
// of its own with the top bit set (so two such threads never pass for the same owner).
std::uint64_t CallerIdentity(std::uint64_t schedulerId) {
    return schedulerId ? schedulerId : (1ull << 63) | Platform::CurrentOsThreadId();
}

} // namespace CSemaphoreLocal

std::uint64_t CSemaphore::Owner() const {
    const std::uint64_t state = m_state.load(std::memory_order_acquire);
    return state == kFree ? ~0ull : state & ~kQueued;
}

bool CSemaphore::Lock() {
    const std::uint64_t id = CThread::GetCurrentId();
    const std::uint64_t self = CSemaphoreLocal::CallerIdentity(id);
    // The holder taking its lock again (the nested calls of one draw on the device) only counts a
    // level, without a locked instruction: only this thread makes itself the holder (a hand-over
    // to it completes before it runs again), others change the word only by adding the queued
    // mark while it holds the lock, and a thread reads its own last store, so a relaxed load tells
    // it whether it is the holder.
    std::uint64_t state = m_state.load(std::memory_order_relaxed);
    if (m_recursive && state != kFree && (state & ~kQueued) == self) {
        ++m_count;
        return false;
    }
    // Acquire on success: what the last holder wrote under the lock is seen by the new holder (its
    // release below is a release operation on the same word). A failure leaves the holder's word in
    // state for the slow path.
    if (state == kFree &&
        m_state.compare_exchange_strong(state, self, std::memory_order_acquire, std::memory_order_relaxed)) {
        m_count = 1;
        return false;
    }
    CThread* t = g_Thread;
    if (!t || id == 0) return true; // busy, and nothing to park: the caller retries
    t->Lock();
    // Under the scheduler lock the queue cannot change. The lock is either free now (taken here)
    // or still held, and then marked queued before this thread joins the queue: the holder's
    // release, a compare-exchange from its bare identity, then fails and takes the scheduler lock,
    // which it can only get once this thread is in the queue.
    state = m_state.load(std::memory_order_relaxed);
    for (;;) {
        if (state == kFree) {
            if (m_state.compare_exchange_weak(state, self, std::memory_order_acquire, std::memory_order_relaxed)) {
                m_count = 1;
                t->Unlock();
                return false;
            }
            continue;
        }
        if ((state & kQueued) ||
            m_state.compare_exchange_weak(state, state | kQueued, std::memory_order_relaxed, std::memory_order_relaxed))
            break;
    }
    ThreadRecord* me = t->GetCurrentThreadRecord();
    ThreadRecord* first = m_firstWaiter ? t->FindRecord(m_firstWaiter) : nullptr;
    me->nextLockWaiter = nullptr;
    if (!first || me->priority < first->priority) {
        me->nextLockWaiter = first;
        m_firstWaiter = me->id;
    } else {
        ThreadRecord* at = first;
        while (at->nextLockWaiter && at->nextLockWaiter->priority <= me->priority) at = at->nextLockWaiter;
        me->nextLockWaiter = at->nextLockWaiter;
        at->nextLockWaiter = me;
    }
    me->flags = (me->flags & ~(WAIT_FRAME | WAIT_VSYNC | WAIT_SLEEP | WAIT_EVENT)) | WAIT_SEMAPHORE;
    me->sleepTicks = 0;
    t->Unlock();
    return true;
}

void CSemaphore::Unlock() {
    if (m_count > 1) {
        --m_count;
        return;
    }
    if (m_count == 0) return;
    std::uint64_t state = m_state.load(std::memory_order_relaxed);
    if (!(state & kQueued)) {
        // The count goes back before the word: the next holder sets it after taking the word.
        m_count = 0;
        // Release: the next holder (an acquire on this word) sees what was written under the lock.
        // Fails only when a waiter has marked the word meanwhile.
        if (m_state.compare_exchange_strong(state, kFree, std::memory_order_release, std::memory_order_relaxed)) return;
        m_count = 1;
    }
    CThread* t = g_Thread;
    if (!t) {
        // No scheduler, so nobody is parked: the queue went with the scheduler.
        m_firstWaiter = 0;
        m_count = 0;
        m_state.store(kFree, std::memory_order_release);
        return;
    }
    t->Lock();
    bool handedOver = false;
    ThreadRecord* waiter = m_firstWaiter ? t->FindRecord(m_firstWaiter) : nullptr;
    if (waiter) {
        // The lock passes to the waiter at count 1 without becoming free; the word keeps the
        // queued mark while others still wait. The waiter runs only after a pass has given it a
        // place, under the scheduler lock, which orders this hand-over before its first step.
        m_firstWaiter = waiter->nextLockWaiter ? waiter->nextLockWaiter->id : 0;
        waiter->nextLockWaiter = nullptr;
        waiter->flags &= ~WAIT_SEMAPHORE;
        m_state.store(waiter->id | (m_firstWaiter ? kQueued : 0), std::memory_order_release);
        handedOver = true;
    } else {
        m_firstWaiter = 0;
        m_count = 0;
        m_state.store(kFree, std::memory_order_release);
    }
    t->Unlock();
    if (handedOver) t->RequestChangeThread();
}

void LockSemaphore(CSemaphore& semaphore) {
    for (;;) {
        if (!semaphore.Lock()) return;
        CThread* t = g_Thread;
        if (t && CThread::GetCurrentId() != 0) {
            // Parks until the holder hands the lock over and a pass gives this thread a place.
            t->RequestChangeThread();
            return;
        }
        // A thread without a scheduler record cannot park: it tries again shortly.
        Platform::OsSleepMs(1);
    }
}

} // namespace Kernel
