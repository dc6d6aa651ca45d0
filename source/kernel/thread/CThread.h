// Kernel::CThread: the kernel's scheduler of its own threads.
//
// Every long-lived thread of the program is an operating-system thread that the scheduler made and
// knows by a record. The operating system runs the threads; the scheduler decides, by eight
// priority levels (0 first), which of the threads that parked themselves may continue, and gives
// a limited number of running places. A thread parks by setting wait bits in its record and calling
// RequestChangeThread; something else clears the bits (the 1 ms tick countdown, the pacing thread,
// a lock hand-over) and a scheduling pass then hands the thread a place and wakes it. The pass runs
// in the thread that changed the bits, under the scheduler lock, and wakes each admitted thread on
// its own wait word; the 1 ms tick runs one as well.
#pragma once

#include "kernel/thread/CThreadBase.h"
#include "kernel/thread/ThreadRecord.h"
#include "kernel/platform/OsCriticalSection.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Kernel {

class CThread final : public CThreadBase {
public:
    // The calling thread becomes the record "Main" (priority 4). maxRunning 0 means
    // min(processors, 8).
    explicit CThread(std::uint32_t maxRunning = 0);
    ~CThread() override;
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    int CreateThread(std::uint64_t* outId, void (*entry)(void*), void* argument, std::uint32_t priority,
                     std::uint32_t stackSize, const char* name) override;
    [[noreturn]] void ExitThread() override;
    void Sleep(std::uint32_t ticks) override;
    std::uint32_t GetMaxRunning() override { return m_maxRunning; }
    void Lock() override;
    bool TryLock() override;
    void Unlock() override;
    void RequestChangeThread() override;
    ThreadRecord* GetCurrentThreadRecord() override;

    // Operations on the global instance; each takes the scheduler lock itself.
    static std::uint64_t GetCurrentId();
    static std::uint32_t GetCurrentThreadPriority();
    static std::uint32_t GetVSyncInterval();
    static bool ExistsThread(std::uint64_t id);
    // The generation of the global scheduler (0 while there is none). Thread ids restart with each
    // scheduler, so an id is only meaningful together with the generation it was given in.
    static std::uint64_t CurrentGeneration();
    static void Wakeup(std::uint64_t id);
    // Parks the calling scheduler thread until a Wakeup, unless `wakes` no longer holds `seen`: the
    // waker changes the count before its Wakeup, the sleeper reads `seen` before it looks for work,
    // and the two meet under the scheduler lock, so a wake between the look and the park is not
    // lost. A thread without a record sleeps one tick in the operating system instead.
    static void SleepUntilWoken(const std::atomic<std::uint32_t>& wakes, std::uint32_t seen);
    // Parks the calling scheduler thread until the thread `id` has ended (at once when there is no
    // such thread, or when the caller is that thread), or, with ticks other than 0, until that many
    // 1 ms ticks have passed. True when the thread has ended. A thread without a record waits in
    // short sleeps.
    static bool Join(std::uint64_t id, std::uint32_t ticks = 0);
    static std::uint32_t Suspend(std::uint64_t id);
    static std::uint32_t Resume(std::uint64_t id);
    static std::uint32_t ReleaseFlagWaiters(std::uint64_t headId, std::uint32_t value);

    // Record lookup by id; the caller holds the scheduler lock.
    ThreadRecord* FindRecord(std::uint64_t id);
    // Calls fn for every record of every level; the caller holds the scheduler lock.
    template <class Fn>
    void ForEachRecord(Fn&& fn) {
        for (ThreadRecord* head : m_levelHeads)
            for (ThreadRecord* r = head; r; r = r->next) fn(*r);
    }
    // The running set, in order (for tests); the caller holds the scheduler lock.
    const std::vector<ThreadRecord*>& RunningSet() const { return m_running; }

    // Pacing fields (guarded by the scheduler lock; see FramePacing).
    std::uint32_t m_presentedFramesRequired = 1;
    // Atomic so that a present under manual pacing (no pacing thread reads it) counts without the
    // lock; the pacing still reads and resets it under the lock.
    std::atomic<std::uint32_t> m_framesPresented{0};
    std::uint32_t m_vsyncsPerFrame = 1;
    std::uint32_t m_vsyncCount = 0;
    std::uint32_t m_tickOfSixty = 0;
    std::uint32_t m_targetRate = 60;
    float m_frameSum = 0.0f;
    float m_averageRate = 0.0f;
    float m_tickTimeScale = 1.0f;
    float m_tickWeight = 1.0f;
    // Written under the scheduler lock by the pacing; read without it, every frame, by the pads,
    // the sound player and the time-scaled values. Relaxed loads are enough: each is a value of its
    // own, and a reader that sees it one tick late sees what the lock gave it before as well.
    std::atomic<float> m_frameTimeScale{1.0f};
    std::atomic<std::uint64_t> m_frameCounter{0};
    std::uint64_t m_tickCounter = 0;

    // Priority levels up to this one (the game thread's) are always given a place when runnable,
    // so a few long-running loaders below them can never starve the game thread or the pacing
    // thread on a machine with few processors.
    static constexpr std::uint32_t kAlwaysAdmittedLevel = 4;

private:
    static void _ThreadMain(void* record);
    static void _TickThread(void* self);
    // The scheduling pass; the caller holds the scheduler lock.
    void _ChangeThread();
    std::uint64_t NewThreadId();
    void UnlinkRecord(ThreadRecord* record);
    void RemoveCurrentRecord();

    // Tells this scheduler apart from a later one made at the same address.
    std::uint64_t m_generation = 0;
    ThreadRecord* m_levelHeads[8] = {};
    ThreadRecord* m_levelCursors[8] = {};
    std::vector<ThreadRecord*> m_running;
    std::vector<ThreadRecord*> m_kept; // the pass's scratch list
    Platform::OsCriticalSection m_lock;
    std::uint32_t m_maxRunning = 1;
    // The tick thread's stop and its end, under m_tickMutex; m_tickCondition carries both ways.
    std::mutex m_tickMutex;
    std::condition_variable m_tickCondition;
    bool m_tickThreadStop = false;
    bool m_tickThreadRunning = false;
    std::atomic<bool> m_lockEnabled{false};
    std::uint64_t m_nextId = 1;
};

// The scheduler instance, made by the kernel start; null before and after.
extern CThread* g_Thread;

// Creates a scheduler thread on the global instance.
int CreateKernelThread(std::uint64_t* outId, void (*entry)(void*), void* argument, std::uint32_t priority,
                       std::uint32_t stackSize, const char* name);

// Parks the calling scheduler thread for the given number of 1 ms ticks; a thread without a record
// (or with no scheduler) sleeps in the operating system instead.
void SleepTicks(std::uint32_t ticks);

// Takes the scheduler lock when the scheduler exists (for code that guards shared lists with it).
class SchedulerLockGuard {
public:
    SchedulerLockGuard() : m_thread(g_Thread) {
        if (m_thread) m_thread->Lock();
    }
    ~SchedulerLockGuard() {
        if (m_thread) m_thread->Unlock();
    }
    SchedulerLockGuard(const SchedulerLockGuard&) = delete;
    SchedulerLockGuard& operator=(const SchedulerLockGuard&) = delete;

private:
    CThread* m_thread;
};

} // namespace Kernel
