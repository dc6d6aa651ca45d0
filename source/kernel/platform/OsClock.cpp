/*
 * Reads the monotonic clock in nanoseconds, which setting the system time doesn't make jump.
 */
#include "kernel/platform/OsClock.h"

#include <time.h>

namespace Kernel::Platform {

std::int64_t QueryCounter() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

std::int64_t CounterFrequency() { return 1000000000LL; }

// Wraps to 0 after about 49.7 days, so compare ticks by unsigned difference.
std::uint32_t TickCountMs() { return static_cast<std::uint32_t>(QueryCounter() / 1000000LL); }

} // namespace Kernel::Platform
