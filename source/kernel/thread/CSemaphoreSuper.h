// The lock base of nearly every kernel object and of several game singletons.
#pragma once

#include "kernel/thread/CSemaphore.h"

namespace Kernel {

class CSemaphoreSuper {
public:
    virtual ~CSemaphoreSuper() = default;
    // Takes the object's lock, parking in the scheduler while another thread holds it.
    virtual void Lock();
    virtual void Unlock();
    // True when nobody holds the lock; does not take it.
    virtual bool TryLock();

protected:
    CSemaphore m_semaphore;
};

// Holds a CSemaphoreSuper's lock for a scope.
class ScopedLock {
public:
    explicit ScopedLock(CSemaphoreSuper& object) : m_object(object) { m_object.Lock(); }
    ~ScopedLock() { m_object.Unlock(); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    CSemaphoreSuper& m_object;
};

} // namespace Kernel
