#pragma once

#include "kernel/thread/CThread.h"
#include "kernel/memory/KernelMemory.h"
#include "support/HangGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

// A scheduler for one test; the test's thread becomes its record "Main".
class SchedulerTest : public ::testing::Test {
protected:
    void StartScheduler(std::uint32_t maxRunning = 0) {
        Kernel::CreateKernelMemory();
        Kernel::g_Thread = new Kernel::CThread(maxRunning);
    }
    void TearDown() override {
        Kernel::CThread* t = Kernel::g_Thread;
        Kernel::g_Thread = nullptr;
        delete t;
        Kernel::DestroyKernelMemory();
    }
    // Waits (in the operating system) until pred holds; false only for a thread that hangs.
    template <class Pred> static bool WaitUntil(Pred pred) {
        const auto end = std::chrono::steady_clock::now() + TestSupport::kHangGuard;
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    static std::uint32_t FlagsOf(std::uint64_t id) {
        Kernel::SchedulerLockGuard lock;
        Kernel::ThreadRecord* r = Kernel::g_Thread->FindRecord(id);
        return r ? r->flags : 0xFFFFFFFF;
    }
};
