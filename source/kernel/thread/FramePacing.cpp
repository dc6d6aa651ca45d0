/*
 * Turns counter readings into 60 Hz ticks and frame boundaries, and releases the scheduler threads
 * parked on them. The pacing thread sleeps one tick at a time and calls PacingStep, which advances
 * s_clock, runs the tick callbacks and clears WAIT_VSYNC, then does the same with the frame
 * callbacks and WAIT_FRAME once enough frames were presented and enough ticks passed.
 * WaitAfterPresent supplies the presented count and parks its caller. CalibrateClock has to
 * precede StartPacingThread, since each step measures with its time base and tick period.
 */
#include "kernel/thread/FramePacing.h"

#include "kernel/thread/CSemaphore.h"
#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/thread/CThread.h"
#include "kernel/platform/OsClock.h"

#include <atomic>

namespace Kernel {
namespace FramePacingLocal {

PacingClock s_clock;
std::vector<PacingCallback> s_tickCallbacks;
std::vector<PacingCallback> s_frameCallbacks;
CSemaphore* s_frameLock = nullptr;
std::atomic<bool> s_stop{false};
std::atomic<bool> s_running{false};
std::atomic<bool> s_manual{false};
std::uint64_t s_pacingThreadId = 0;

// Takes the frame lock, parking through the scheduler while another thread holds it.
void LockFrame() {
    if (s_frameLock) LockSemaphore(*s_frameLock);
}

void UnlockFrame() {
    if (s_frameLock) s_frameLock->Unlock();
}

void PacingThreadMain(void*) {
    while (true) {
        g_Thread->Sleep(1);
        if (s_stop) break;
        PacingStep(Platform::QueryCounter() - s_clock.runTimeBase);
    }
    s_stop = false;
    // The thread still has ExitThread ahead of it here, which is why StopPacingThread also asks
    // ExistsThread.
    s_running = false;
    g_Thread->ExitThread();
}

} // namespace FramePacingLocal

PacingClock& GetPacingClock() { return FramePacingLocal::s_clock; }
std::vector<PacingCallback>& TickCallbacks() { return FramePacingLocal::s_tickCallbacks; }
std::vector<PacingCallback>& FrameCallbacks() { return FramePacingLocal::s_frameCallbacks; }
CSemaphore*& FrameLock() { return FramePacingLocal::s_frameLock; }

void ResetPacingClock() {
    FramePacingLocal::s_clock = PacingClock{};
    FramePacingLocal::s_stop = false;
}

void CalibrateClock() {
    // The monotonic clock needs no warm-up: the base and the frequency are read directly.
    FramePacingLocal::s_clock.runTimeBase = Platform::QueryCounter();
    FramePacingLocal::s_clock.counterFrequency = Platform::CounterFrequency();
    // Integer division drops the remainder: 10,000,000 counts a second give a period of 166,666.
    FramePacingLocal::s_clock.tickPeriod = FramePacingLocal::s_clock.counterFrequency / 60;
    FramePacingLocal::s_clock.now = 0;
    FramePacingLocal::s_clock.boundary = 0;
    FramePacingLocal::s_clock.lateness = 0;
}

void SetManualPacing(bool manual) { FramePacingLocal::s_manual = manual; }
bool IsManualPacing() { return FramePacingLocal::s_manual; }

void StartPacingThread() {
    if (FramePacingLocal::s_manual) return;
    // Both flags are set before the thread exists, because it may run at once and reads s_stop
    // after its first sleep.
    FramePacingLocal::s_stop = false;
    FramePacingLocal::s_running = true;
    CreateKernelThread(&FramePacingLocal::s_pacingThreadId, &FramePacingLocal::PacingThreadMain, nullptr, 0, 0x100000, "Fake VSynch Thread");
}

void StopPacingThread() {
    if (!FramePacingLocal::s_running) return;
    FramePacingLocal::s_stop = true;
    // A tick a round at most; the thread's end ends the wait at once.
    while (FramePacingLocal::s_running || CThread::ExistsThread(FramePacingLocal::s_pacingThreadId))
        CThread::Join(FramePacingLocal::s_pacingThreadId, 1);
}

bool PacingStep(std::int64_t now) {
    PacingClock& c = FramePacingLocal::s_clock;
    CThread* t = g_Thread;
    c.now = now;
    if (static_cast<std::uint64_t>(c.now - c.boundary) < static_cast<std::uint64_t>(c.tickPeriod)) return false;
    c.boundary += c.tickPeriod;
    // Lateness adds up over ticks. With a period of 100 and one tick per frame, readings 130, 230,
    // 330 and 430 bring it to 30, 60, 90 and 120; the last reaches the frame period and counts as
    // a catch-up, leaving 20.
    c.lateness += c.now - c.boundary;

    t->Lock();
    const std::int64_t framePeriod = static_cast<std::int64_t>(t->m_vsyncsPerFrame) * c.tickPeriod;
    t->Unlock();
    if (static_cast<std::uint64_t>(c.lateness) >= static_cast<std::uint64_t>(framePeriod)) {
        ++c.catchUps;
        if (c.catchUps > 9) {
            // The lag is dropped: the tick grid moves to the current time.
            c.boundary = c.now;
            c.lateness = 0;
        } else {
            // The boundary keeps its place; the next samples, 1 ms apart, produce further ticks.
            c.lateness -= framePeriod;
        }
    }

    t->Lock();
    ++t->m_vsyncCount;
    t->m_tickWeight = 1.0f;
    t->m_tickTimeScale = 60.0f / static_cast<float>(t->m_targetRate);
    // Decided once under the lock, before the callbacks run, so both halves of this step act on
    // the same answer.
    const bool frameDue =
        t->m_framesPresented >= t->m_presentedFramesRequired && t->m_vsyncCount >= t->m_vsyncsPerFrame;
    if (frameDue) t->m_frameTimeScale = t->m_tickTimeScale;
    t->Unlock();

    FramePacingLocal::LockFrame();
    for (const PacingCallback& cb : FramePacingLocal::s_tickCallbacks) cb.function(cb.argument);
    t->Lock();
    t->ForEachRecord([](ThreadRecord& r) { r.flags &= ~WAIT_VSYNC; });
    ++t->m_tickCounter;
    t->Unlock();
    // Clearing the bits only makes records eligible; this pass gives them places. A record with
    // another wait bit set stays parked.
    t->RequestChangeThread();
    FramePacingLocal::UnlockFrame();

    if (!frameDue) return false;

    FramePacingLocal::LockFrame();
    for (const PacingCallback& cb : FramePacingLocal::s_frameCallbacks) cb.function(cb.argument);
    t->Lock();
    t->ForEachRecord([](ThreadRecord& r) { r.flags &= ~WAIT_FRAME; });
    t->m_framesPresented = 0;
    t->m_vsyncCount = 0;
    t->m_frameSum += 1.0f / t->m_tickWeight;
    // Despite its name this counts frames. With a weight of 1.0 the sum is 60 after 60 frames, so
    // two ticks per frame give an average rate of 30.
    if (++t->m_tickOfSixty == 60) {
        t->m_tickOfSixty = 0;
        t->m_averageRate = t->m_frameSum / static_cast<float>(t->m_vsyncsPerFrame);
        t->m_frameSum = 0.0f;
    }
    ++t->m_frameCounter;
    t->Unlock();
    t->RequestChangeThread();
    FramePacingLocal::UnlockFrame();
    return true;
}

void WaitAfterPresent() {
    CThread* t = g_Thread;
    if (!t) return;
    if (FramePacingLocal::s_manual) {
        // Nothing waits for the frame boundary: the counts move without the scheduler lock, which
        // the game thread would otherwise take once a frame.
        t->m_framesPresented.fetch_add(1, std::memory_order_relaxed);
        t->m_frameCounter.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    // Counting and setting WAIT_FRAME share one lock hold, so a frame boundary cannot fall between
    // them and clear the bits before the thread has set its own.
    t->Lock();
    ++t->m_framesPresented;
    ThreadRecord* self = t->GetCurrentThreadRecord();
    if (self) {
        self->flags = (self->flags & ~(WAIT_VSYNC | WAIT_SLEEP)) | WAIT_FRAME;
        self->sleepTicks = 0;
    }
    t->Unlock();
    t->RequestChangeThread();
}

std::int64_t RunTimeNow() {
    const std::int64_t f = FramePacingLocal::s_clock.counterFrequency ? FramePacingLocal::s_clock.counterFrequency : Platform::CounterFrequency();
    // Multiplying first keeps the milliseconds: 15,000,000 counts at 10,000,000 a second give
    // 1500, where dividing first would give 1000.
    return (Platform::QueryCounter() - FramePacingLocal::s_clock.runTimeBase) * 1000 / f;
}

} // namespace Kernel
