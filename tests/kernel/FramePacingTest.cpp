#include "SchedulerFixture.h"

#include "kernel/thread/CSemaphore.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/platform/OsClock.h"

namespace FramePacingTestLocal {

using Kernel::CThread;

class PacingTest : public SchedulerTest {
protected:
    void SetUp() override {
        StartScheduler();
        Kernel::ResetPacingClock();
        Kernel::CalibrateClock();
        Kernel::FrameLock() = new Kernel::CSemaphore();
    }
    void TearDown() override {
        delete Kernel::FrameLock();
        Kernel::FrameLock() = nullptr;
        SchedulerTest::TearDown();
    }
    static std::int64_t Ms(double ms) { return static_cast<std::int64_t>(ms * 1000000.0); }
    static std::uint64_t Ticks() {
        Kernel::SchedulerLockGuard lock;
        return Kernel::g_Thread->m_tickCounter;
    }
    static std::uint64_t Frames() {
        const Kernel::CThread* t = Kernel::g_Thread;
        return t ? t->m_frameCounter.load() : 0;
    }
    static void Present() {
        Kernel::SchedulerLockGuard lock;
        if (Kernel::CThread* t = Kernel::g_Thread) ++t->m_framesPresented;
    }
};

TEST_F(PacingTest, NoFrameBoundaryBeforeAPresent) {
    for (int ms = 1; ms <= 100; ++ms)
        Kernel::PacingStep(Ms(ms));
    EXPECT_EQ(Ticks(), 6u); // 100 ms hold six 1/60 s ticks
    EXPECT_EQ(Frames(), 0u);
    Present();
    EXPECT_FALSE(Kernel::PacingStep(Ms(101)));
    EXPECT_TRUE(Kernel::PacingStep(Ms(117)));
    EXPECT_EQ(Frames(), 1u);
    EXPECT_FLOAT_EQ(Kernel::g_Thread->m_frameTimeScale, 1.0f);
}

TEST_F(PacingTest, MissedTicksFollowOneMillisecondApartThenTheGridReanchors) {
    // Held off for 50 ms: the three missed ticks come at the next three samples.
    int ticked = 0;
    for (int ms = 50; ms < 54; ++ms) {
        const std::uint64_t before = Ticks();
        Kernel::PacingStep(Ms(ms));
        ticked += static_cast<int>(Ticks() - before);
    }
    EXPECT_EQ(ticked, 3);
    EXPECT_EQ(Kernel::GetPacingClock().catchUps, 3u);
    // Every long hold counts as a catch-up; from the tenth on the grid moves to the current time.
    std::int64_t now = Ms(54);
    while (Kernel::GetPacingClock().catchUps < 10) {
        now += Ms(40);
        Kernel::PacingStep(now);
    }
    EXPECT_EQ(Kernel::GetPacingClock().boundary, now);
    EXPECT_EQ(Kernel::GetPacingClock().lateness, 0);
}

TEST_F(PacingTest, GameThreadWaitsForTheFrameBoundary) {
    std::atomic<bool> released{false};
    std::thread pacer([&] {
        // Stands in for the pacing thread: one sample per millisecond of real time.
        const std::int64_t base = Kernel::GetPacingClock().runTimeBase;
        while (!released) {
            Kernel::PacingStep(Kernel::Platform::QueryCounter() - base);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i)
        Kernel::WaitAfterPresent();
    const auto elapsed = std::chrono::steady_clock::now() - t0;
    released = true;
    pacer.join();
    EXPECT_GE(Frames(), 6u);
    EXPECT_GE(elapsed, std::chrono::milliseconds(60)); // six frames at 60 per second, less the first
}

// With two processors' worth of running places and two busy loaders, the real pacing thread and
// the game thread still keep 60 frames per second.
TEST_F(PacingTest, FrameLoopKeepsItsPaceWithTwoRunningPlaces) {
    TearDown();
    StartScheduler(2);
    Kernel::ResetPacingClock();
    Kernel::CalibrateClock();
    Kernel::FrameLock() = new Kernel::CSemaphore();
    std::atomic<bool> stop{false};
    auto busy = [](void* p) {
        while (!*static_cast<std::atomic<bool>*>(p)) {
        }
    };
    Kernel::CreateKernelThread(nullptr, busy, &stop, 5, 0, "busy 1");
    Kernel::CreateKernelThread(nullptr, busy, &stop, 5, 0, "busy 2");
    Kernel::StartPacingThread();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 30; ++i)
        Kernel::WaitAfterPresent();
    const auto elapsed = std::chrono::steady_clock::now() - t0;
    Kernel::StopPacingThread();
    stop = true;
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    EXPECT_GE(elapsed, std::chrono::milliseconds(400));
    EXPECT_TRUE(WaitUntil([] {
        Kernel::SchedulerLockGuard lock;
        int n = 0;
        Kernel::g_Thread->ForEachRecord([&](Kernel::ThreadRecord&) { ++n; });
        return n == 1;
    }));
}

} // namespace FramePacingTestLocal
