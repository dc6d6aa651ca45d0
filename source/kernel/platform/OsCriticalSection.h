#pragma once

#include <mutex>

namespace Kernel::Platform {

// A recursive critical section: the owning thread may enter it again.
class OsCriticalSection {
public:
    void Enter() { m_mutex.lock(); }
    bool TryEnter() { return m_mutex.try_lock(); }
    void Leave() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};

} // namespace Kernel::Platform
