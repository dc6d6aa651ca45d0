/*
 * Forwards the object's lock calls to m_semaphore, whose recursive levels need one Unlock per
 * Lock.
 */
#include "kernel/thread/CSemaphoreSuper.h"

#include "kernel/thread/CThread.h"

namespace Kernel {

void CSemaphoreSuper::Lock() { LockSemaphore(m_semaphore); }

void CSemaphoreSuper::Unlock() { m_semaphore.Unlock(); }

bool CSemaphoreSuper::TryLock() { return m_semaphore.IsFree(); }

} // namespace Kernel
