// One record per scheduler thread, and the wake record through which a parked thread is released.
#pragma once

#include "kernel/memory/kstring.h"
#include "kernel/platform/OsThread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {

class CThread;

// Wait bits (0x01-0x20) and options of a record. A record with any of 0x13F set is not runnable.
enum ThreadFlag : std::uint32_t {
    WAIT_FRAME = 0x001,
    WAIT_VSYNC = 0x002,
    WAIT_SLEEP = 0x004,
    WAIT_SUSPEND = 0x008,
    WAIT_SEMAPHORE = 0x010,
    WAIT_EVENT = 0x020,
    RELEASED = 0x040,
    STICKY = 0x080,
    UNMANAGED = 0x100,
};
constexpr std::uint32_t kWaitMask = 0x3F;
constexpr std::uint32_t kNotRunnableMask = 0x13F;

// The word a parked thread sleeps on. The thread sets kParked (under the scheduler lock) before it
// waits; a scheduling pass that gives it a place sets kGo and wakes it through the word itself, so
// the hand-over goes straight to the thread that is to run.
struct ThreadWake {
    static constexpr std::uint32_t kGo = 1;
    static constexpr std::uint32_t kParked = 2;
    std::atomic<Platform::OsThreadId> osThreadId{0};
    std::atomic<std::uint32_t> wake{0};
};

struct ThreadRecord {
    std::kstring name;
    std::uint32_t priority = 0;
    std::uint32_t flags = 0;
    std::uint32_t sleepTicks = 0;
    std::uint32_t suspendCount = 0;
    void (*entry)(void*) = nullptr;
    void* argument = nullptr;
    std::unique_ptr<ThreadWake> wake;
    CThread* owner = nullptr;
    ThreadRecord* prev = nullptr;
    ThreadRecord* next = nullptr;
    ThreadRecord* nextLockWaiter = nullptr;
    ThreadRecord* prevEventWaiter = nullptr;
    ThreadRecord* nextEventWaiter = nullptr;
    // Threads parked until this one ends (CThread::Join).
    std::vector<std::uint64_t> joiners;
    std::uint64_t id = 0;
};

} // namespace Kernel
