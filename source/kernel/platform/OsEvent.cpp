/*
 * The signal is a flag under the mutex, so a Set made before anyone waits is kept, and several
 * Sets before one wait count as a single one.
 */
#include "kernel/platform/OsEvent.h"

#include <chrono>

namespace Kernel::Platform {

void OsEvent::Set() {
    {
        std::lock_guard lock(m_mutex);
        m_signalled = true;
    }
    m_cv.notify_one();
}

void OsEvent::Wait() {
    std::unique_lock lock(m_mutex);
    m_cv.wait(lock, [this] { return m_signalled; });
    m_signalled = false;
}

bool OsEvent::WaitFor(unsigned milliseconds) {
    std::unique_lock lock(m_mutex);
    if (!m_cv.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_signalled; }))
        return false;
    m_signalled = false;
    return true;
}

} // namespace Kernel::Platform
