#include "kernel/thread/CSemaphoreSuper.h"

#include "kernel/thread/CThread.h"

namespace Kernel {

void CSemaphoreSuper::Lock() { LockSemaphore(m_semaphore); }

void CSemaphoreSuper::Unlock() { m_semaphore.Unlock(); }

bool CSemaphoreSuper::TryLock() {
    SchedulerLockGuard guard;
    return m_semaphore.m_count == 0;
}

} // namespace Kernel
