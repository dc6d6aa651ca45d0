// Operating-system threads, sleeps and the thread identity used by the kernel scheduler.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kernel::Platform {

using OsThreadId = std::uint64_t;

// A process-unique, never-zero number for the calling thread.
OsThreadId CurrentOsThreadId();

// Starts a detached thread running entry(argument) with at least the given stack size.
// Returns false when the system refuses the thread.
bool StartOsThread(void (*entry)(void*), void* argument, std::size_t stackSize);

// Sleeps the calling thread in the operating system.
void OsSleepMs(std::uint32_t milliseconds);

// Number of processors the process may use.
unsigned ProcessorCount();

} // namespace Kernel::Platform
