/*
 * Takes and releases a lock whose waiters form a list in the scheduler's thread records, linked by
 * pointer but headed by an id. Lock only queues the caller and returns true; the caller must then
 * ask for a thread change. Unlock makes the first waiter the new owner and wakes it.
 */
#include "kernel/CSemaphore.h"

#include "kernel/CThread.h"

namespace Kernel {

bool CSemaphore::Lock() {
    CThread* t = g_Thread;
    const std::uint64_t self = CThread::GetCurrentId();
    if (m_count == 0) {
        m_count = 1;
        m_owner = self;
        return false;
    }
    if (m_recursive && m_owner == self) {
        ++m_count;
        return false;
    }
    if (!t || self == 0) return false; // no scheduler record to park: cannot happen in the program
    t->Lock();
    ThreadRecord* me = t->GetCurrentThreadRecord();
    ThreadRecord* first = m_firstWaiter ? t->FindRecord(m_firstWaiter) : nullptr;
    me->nextLockWaiter = nullptr;
    // A lower number is served first and equal priorities keep arrival order: with 2, 4, 4 queued,
    // a new 4 goes last and a 1 becomes the head.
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
    CThread* t = g_Thread;
    if (t) t->Lock();
    bool handedOver = false;
    if (m_count > 1) {
        --m_count;
    } else if (m_count == 1) {
        ThreadRecord* waiter = (t && m_firstWaiter) ? t->FindRecord(m_firstWaiter) : nullptr;
        if (waiter) {
            // m_count stays 1 through the handover, so another thread cannot take the lock before
            // the waiter runs.
            m_owner = waiter->id;
            waiter->flags &= ~WAIT_SEMAPHORE;
            m_firstWaiter = waiter->nextLockWaiter ? waiter->nextLockWaiter->id : 0;
            waiter->nextLockWaiter = nullptr;
            handedOver = true;
        } else {
            m_firstWaiter = 0;
            m_count = 0;
            m_owner = ~0ull;
        }
    }
    if (t) t->Unlock();
    if (handedOver) t->RequestChangeThread();
}

} // namespace Kernel
