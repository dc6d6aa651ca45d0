#include "kernel/thread/CSemaphore.h"

#include "kernel/thread/CThread.h"
#include "kernel/platform/OsThread.h"

#include <mutex>

namespace Kernel {
namespace CSemaphoreLocal {

// Guards the semaphore fields while there is no scheduler (its lock guards them otherwise).
std::recursive_mutex s_fallbackLock;

// The owner identity of the caller: its scheduler id, or, for a thread without a record, a number
// of its own with the top bit set (so two such threads never pass for the same owner).
std::uint64_t CallerIdentity(std::uint64_t schedulerId) {
    return schedulerId ? schedulerId : (1ull << 63) | Platform::CurrentOsThreadId();
}

} // namespace CSemaphoreLocal

bool CSemaphore::Lock() {
    CThread* t = g_Thread;
    const std::uint64_t id = CThread::GetCurrentId();
    const std::uint64_t self = CSemaphoreLocal::CallerIdentity(id);
    if (m_count == 0) {
        m_count = 1;
        m_owner = self;
        return false;
    }
    if (m_recursive && m_owner == self) {
        ++m_count;
        return false;
    }
    if (!t || id == 0) return true; // busy, and nothing to park: the caller retries
    t->Lock();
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
    CThread* t = g_Thread;
    if (t) t->Lock();
    else CSemaphoreLocal::s_fallbackLock.lock();
    bool handedOver = false;
    if (m_count > 1) {
        --m_count;
    } else if (m_count == 1) {
        ThreadRecord* waiter = (t && m_firstWaiter) ? t->FindRecord(m_firstWaiter) : nullptr;
        if (waiter) {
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
    else CSemaphoreLocal::s_fallbackLock.unlock();
    if (handedOver) t->RequestChangeThread();
}

void LockSemaphore(CSemaphore& semaphore) {
    for (;;) {
        CThread* t = g_Thread;
        if (t) t->Lock();
        else CSemaphoreLocal::s_fallbackLock.lock();
        const bool mustWait = semaphore.Lock();
        const bool queued = mustWait && t && CThread::GetCurrentId() != 0;
        if (t) t->Unlock();
        else CSemaphoreLocal::s_fallbackLock.unlock();
        if (!mustWait) return;
        if (queued) {
            // Parks until the holder hands the lock over and a pass gives this thread a place.
            t->RequestChangeThread();
            return;
        }
        // A thread without a scheduler record cannot park: it tries again shortly.
        Platform::OsSleepMs(1);
    }
}

} // namespace Kernel
