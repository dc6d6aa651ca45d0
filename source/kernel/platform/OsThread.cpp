/*
 * Starts detached POSIX threads, numbers threads on demand, and covers sleeping and the processor
 * count. StartOsThread hands entry and argument to the new thread in a heap block, which the
 * trampoline frees.
 */
#include "kernel/platform/OsThread.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace Kernel::Platform {
namespace OsThreadLocal {

std::atomic<OsThreadId> s_nextThreadId{1};

struct StartBlock {
    void (*entry)(void*);
    void* argument;
};

void* ThreadTrampoline(void* p) {
    // Copied and freed before entry runs, so the block is gone even if entry never returns.
    StartBlock block = *static_cast<StartBlock*>(p);
    delete static_cast<StartBlock*>(p);
    block.entry(block.argument);
    return nullptr;
}

} // namespace OsThreadLocal

OsThreadId CurrentOsThreadId() {
    // Drawn from the counter on a thread's first call, then kept by that thread.
    thread_local OsThreadId id = OsThreadLocal::s_nextThreadId.fetch_add(1, std::memory_order_relaxed);
    return id;
}

bool StartOsThread(void (*entry)(void*), void* argument, std::size_t stackSize) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    const std::size_t minimum = static_cast<std::size_t>(PTHREAD_STACK_MIN);
    pthread_attr_setstacksize(&attr, stackSize < minimum ? minimum : stackSize);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    auto* block = new OsThreadLocal::StartBlock{entry, argument};
    pthread_t thread;
    const int rc = pthread_create(&thread, &attr, OsThreadLocal::ThreadTrampoline, block);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        // No thread started, so the trampoline will not free the block.
        delete block;
        return false;
    }
    return true;
}

void OsSleepMs(std::uint32_t milliseconds) {
    timespec ts{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep stores the time left in ts, so after a signal only the rest is slept.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

unsigned ProcessorCount() {
    cpu_set_t set;
    // The affinity mask can allow fewer processors than are online, so it is asked first.
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return static_cast<unsigned>(n);
    }
    const long n = sysconf(_SC_NPROCESSORS_ONLN);
    return n > 0 ? static_cast<unsigned>(n) : 1u;
}

} // namespace Kernel::Platform
