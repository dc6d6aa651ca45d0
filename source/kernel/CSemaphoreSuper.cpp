/*
 * Wraps the semaphore with the scheduler lock: Lock queues the caller under it, and asks for a
 * thread change only after letting it go.
 */
#include "kernel/CSemaphoreSuper.h"

#include "kernel/CThread.h"

namespace Kernel {

void CSemaphoreSuper::Lock() {
    CThread* t = g_Thread;
    if (!t) {
        m_semaphore.Lock();
        return;
    }
    t->Lock();
    const bool mustWait = m_semaphore.Lock();
    t->Unlock();
    if (mustWait) t->RequestChangeThread();
}

void CSemaphoreSuper::Unlock() { m_semaphore.Unlock(); }

bool CSemaphoreSuper::TryLock() {
    SchedulerLockGuard guard;
    return m_semaphore.m_count == 0;
}

} // namespace Kernel
