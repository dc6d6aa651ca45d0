// The kernel scheduler (and its memory) for the length of a test, with the test's thread as its
// record "Main": kernel locks exclude other threads only between scheduler threads, so tests of
// objects that run their own threads run under it, as the program does.
#pragma once

#include "kernel/thread/CThread.h"
#include "kernel/memory/KernelMemory.h"

namespace TestSupport {

class ScopedScheduler {
public:
    ScopedScheduler() {
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread();
    }
    ~ScopedScheduler() {
        Kernel::CThread* thread = Kernel::g_Thread;
        Kernel::g_Thread = nullptr;
        delete thread;
        Kernel::DestroyKernelMemory();
    }
    ScopedScheduler(const ScopedScheduler&) = delete;
    ScopedScheduler& operator=(const ScopedScheduler&) = delete;
};

} // namespace TestSupport
