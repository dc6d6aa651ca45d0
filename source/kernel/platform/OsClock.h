#pragma once

#include <cstdint>

namespace Kernel::Platform {

// The high-resolution counter (monotonic nanoseconds) and its frequency.
std::int64_t QueryCounter();
std::int64_t CounterFrequency();
// Milliseconds of a monotonic clock, wrapping at 32 bits.
std::uint32_t TickCountMs();

} // namespace Kernel::Platform
