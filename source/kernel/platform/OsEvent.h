#pragma once

#include <condition_variable>
#include <mutex>

namespace Kernel::Platform {

// An auto-reset event: Set wakes one waiter (or the next one to wait) and resets itself.
class OsEvent {
public:
    void Set();
    void Wait();
    // Returns false when the time ran out before the event was set.
    bool WaitFor(unsigned milliseconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_signalled = false;
};

} // namespace Kernel::Platform
