#include "SchedulerFixture.h"

#include "kernel/app/Application.h"
#include "kernel/thread/CSemaphoreSuper.h"
#include "kernel/thread/FramePacing.h"
#include "kernel/thread/Thread.h"

#include <mutex>
#include <vector>

namespace SchedulerTestLocal {

using Kernel::CThread;

TEST_F(SchedulerTest, MainIsTheFirstRecordAndIdsSkipThoseInUse) {
    StartScheduler();
    EXPECT_EQ(CThread::GetCurrentId(), 1u);
    EXPECT_EQ(CThread::GetCurrentThreadPriority(), 4u);
    std::atomic<bool> release{false};
    std::uint64_t id = 0;
    Kernel::CreateKernelThread(
        &id,
        [](void* p) {
            while (!*static_cast<std::atomic<bool>*>(p))
                Kernel::SleepTicks(1);
        },
        &release, 5, 0x4000, "worker");
    EXPECT_EQ(id, 2u);
    EXPECT_TRUE(CThread::ExistsThread(id));
    release = true;
    EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(id); }));
}

TEST_F(SchedulerTest, ThreadWithoutRecordDoesNotPark) {
    StartScheduler();
    std::thread plain([] {
        EXPECT_EQ(CThread::GetCurrentId(), 0u);
        Kernel::g_Thread->Sleep(0); // would park forever with a record
        Kernel::g_Thread->RequestChangeThread();
    });
    plain.join();
}

TEST_F(SchedulerTest, SleepZeroParksUntilWakeup) {
    StartScheduler();
    std::atomic<int> stage{0};
    std::uint64_t id = 0;
    Kernel::CreateKernelThread(
        &id,
        [](void* p) {
            auto& s = *static_cast<std::atomic<int>*>(p);
            s = 1;
            Kernel::g_Thread->Sleep(0);
            s = 2;
        },
        &stage, 5, 0, "sleeper");
    ASSERT_TRUE(WaitUntil([&] { return stage == 1 && (FlagsOf(id) & Kernel::WAIT_SLEEP); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(stage, 1);
    CThread::Wakeup(id);
    EXPECT_TRUE(WaitUntil([&] { return stage == 2; }));
    EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(id); }));
}

TEST_F(SchedulerTest, SuspendSelfParksUntilResume) {
    StartScheduler();
    std::atomic<int> stage{0};
    std::uint64_t id = 0;
    Kernel::CreateKernelThread(
        &id,
        [](void* p) {
            auto& s = *static_cast<std::atomic<int>*>(p);
            s = 1;
            CThread::Suspend(CThread::GetCurrentId());
            s = 2;
        },
        &stage, 5, 0, "suspender");
    ASSERT_TRUE(WaitUntil([&] { return stage == 1 && (FlagsOf(id) & Kernel::WAIT_SUSPEND); }));
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(CThread::Resume(id), 1u);
    EXPECT_TRUE(WaitUntil([&] { return stage == 2; }));
}

// Busy threads below the game thread's level keep their places, but can neither hold off the game
// thread nor the pacing-level threads, however few places there are.
TEST_F(SchedulerTest, BusyLoadersDoNotStarveHigherLevels) {
    StartScheduler(2);
    std::atomic<bool> stop{false};
    std::atomic<int> busyRunning{0};
    auto busy = [](void* p) {
        auto* s = static_cast<std::pair<std::atomic<bool>*, std::atomic<int>*>*>(p);
        ++*s->second;
        while (!*s->first) {
        }
        --*s->second;
    };
    std::pair<std::atomic<bool>*, std::atomic<int>*> args{&stop, &busyRunning};
    std::uint64_t a = 0, b = 0;
    Kernel::CreateKernelThread(&a, busy, &args, 5, 0, "busy 1");
    Kernel::CreateKernelThread(&b, busy, &args, 5, 0, "busy 2");
    ASSERT_TRUE(WaitUntil([&] { return busyRunning == 2; }));
    // The game thread parks and is released again many times while both places are taken.
    for (int i = 0; i < 20; ++i)
        Kernel::SleepTicks(1);
    std::atomic<int> ticks{0};
    std::uint64_t c = 0;
    Kernel::CreateKernelThread(
        &c,
        [](void* p) {
            for (int i = 0; i < 10; ++i) {
                Kernel::SleepTicks(1);
                ++*static_cast<std::atomic<int>*>(p);
            }
        },
        &ticks, 0, 0, "pacing level");
    EXPECT_TRUE(WaitUntil([&] { return ticks == 10; }));
    // A third loader waits for a place while the two keep running.
    std::atomic<int> third{0};
    std::uint64_t d = 0;
    Kernel::CreateKernelThread(
        &d,
        [](void* p) {
            Kernel::SleepTicks(1);
            *static_cast<std::atomic<int>*>(p) = 1;
        },
        &third, 6, 0, "waiting loader");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(third, 0);
    stop = true;
    EXPECT_TRUE(WaitUntil([&] { return third == 1; }));
    EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(a) && !CThread::ExistsThread(b); }));
}

TEST_F(SchedulerTest, SemaphoreIsRecursiveAndServesWaitersByPriority) {
    StartScheduler();
    struct Shared {
        Kernel::CSemaphoreSuper lock;
        std::mutex orderMutex;
        std::vector<int> order;
    } shared;
    shared.lock.Lock();
    shared.lock.Lock();
    shared.lock.Lock();
    struct Arg {
        Shared* shared;
        int tag;
    };
    auto waiter = [](void* p) {
        auto* arg = static_cast<Arg*>(p);
        arg->shared->lock.Lock();
        {
            std::lock_guard g(arg->shared->orderMutex);
            arg->shared->order.push_back(arg->tag);
        }
        arg->shared->lock.Unlock();
    };
    Arg args[] = {{&shared, 51}, {&shared, 52}, {&shared, 2}};
    const std::uint32_t priorities[] = {5, 5, 2};
    std::uint64_t ids[3] = {};
    for (int i = 0; i < 3; ++i) {
        Kernel::CreateKernelThread(&ids[i], waiter, &args[i], priorities[i], 0, "waiter");
        ASSERT_TRUE(WaitUntil([&] { return FlagsOf(ids[i]) & Kernel::WAIT_SEMAPHORE; }));
    }
    EXPECT_FALSE(shared.lock.TryLock());
    shared.lock.Unlock();
    shared.lock.Unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    {
        std::lock_guard g(shared.orderMutex);
        EXPECT_TRUE(shared.order.empty()) << "two unlocks of three keep the lock";
    }
    shared.lock.Unlock();
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard g(shared.orderMutex);
        return shared.order.size() == 3;
    }));
    EXPECT_EQ(shared.order, (std::vector<int>{2, 51, 52}));
    // The last waiter records itself before it unlocks: wait for its unlock, not just its entry.
    for (std::uint64_t id : ids) EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(id); }));
    EXPECT_TRUE(shared.lock.TryLock());
}

// The lock passes from the holder to the waiter without being free in between: nobody can take
// it after the holder's release, even before the waiter has run.
TEST_F(SchedulerTest, UnlockHandsTheLockStraightToTheWaiter) {
    StartScheduler();
    struct Probe : Kernel::CSemaphoreSuper {
        const Kernel::CSemaphore& Semaphore() const { return m_semaphore; }
        std::atomic<bool> open{false};
    } probe;
    probe.Lock();
    std::uint64_t id = 0;
    Kernel::CreateKernelThread(
        &id,
        [](void* p) {
            auto* s = static_cast<Probe*>(p);
            s->Lock();
            while (!s->open) std::this_thread::yield(); // holds the lock until the test has looked
            s->Unlock();
        },
        &probe, 5, 0, "waiter");
    ASSERT_TRUE(WaitUntil([&] { return FlagsOf(id) & Kernel::WAIT_SEMAPHORE; }));
    probe.Unlock();
    EXPECT_EQ(probe.Semaphore().Owner(), id);
    EXPECT_EQ(probe.Semaphore().Count(), 1u);
    EXPECT_FALSE(probe.TryLock());
    probe.open = true;
    EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(id); }));
    EXPECT_TRUE(probe.TryLock());
}

// A free lock is taken and given back without the scheduler lock: a lock-heavy thread does not
// wait for another thread's scheduling pass or tick.
TEST_F(SchedulerTest, AFreeLockIsTakenAndGivenBackWhileTheSchedulerLockIsHeld) {
    StartScheduler();
    struct Shared {
        Kernel::CSemaphoreSuper lock;
        std::atomic<bool> started{false};
        std::atomic<bool> go{false};
        std::atomic<bool> done{false};
    } shared;
    std::uint64_t id = 0;
    Kernel::CreateKernelThread(
        &id,
        [](void* p) {
            auto* s = static_cast<Shared*>(p);
            s->started = true; // past its start, which takes the scheduler lock
            while (!s->go) std::this_thread::yield();
            for (int i = 0; i < 100; ++i) {
                Kernel::ScopedLock outer(s->lock);
                Kernel::ScopedLock inner(s->lock);
            }
            s->done = s->lock.TryLock();
        },
        &shared, 5, 0, "locker");
    ASSERT_TRUE(WaitUntil([&] { return shared.started.load(); }));
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        Kernel::SchedulerLockGuard scheduler;
        held = true;
        while (!release) std::this_thread::yield();
    });
    ASSERT_TRUE(WaitUntil([&] { return held.load(); }));
    shared.go = true;
    EXPECT_TRUE(WaitUntil([&] { return shared.done.load(); }));
    release = true;
    holder.join();
    EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(id); }));
}

// Threads of several levels and a thread without a record take one lock many times, often while
// another holds it: every hand-over and every release that races with a waiter joining the queue
// keeps the lock exclusive, and no waiter is left parked.
TEST_F(SchedulerTest, ContendedLockStaysExclusiveAndLosesNoWaiter) {
    StartScheduler(2);
    struct Shared {
        Kernel::CSemaphoreSuper lock;
        int inside = 0;
        long counter = 0;
        std::atomic<bool> overlap{false};
        std::atomic<int> ready{0};
        std::atomic<int> finished{0};
    } shared;
    constexpr int kRounds = 20000;
    auto work = [](Shared& s, int rounds) {
        // All six start together, so that they meet at the lock.
        ++s.ready;
        while (s.ready < 6) std::this_thread::yield();
        for (int i = 0; i < rounds; ++i) {
            Kernel::ScopedLock outer(s.lock);
            if (++s.inside != 1) s.overlap = true;
            if (i % 3 == 0) {
                Kernel::ScopedLock again(s.lock); // recursive
                ++s.counter;
            } else {
                ++s.counter;
            }
            --s.inside;
        }
        ++s.finished;
    };
    static decltype(work)* s_work = nullptr;
    s_work = &work;
    const std::uint32_t priorities[] = {3, 5, 5, 6};
    std::uint64_t ids[4] = {};
    for (int i = 0; i < 4; ++i)
        Kernel::CreateKernelThread(
            &ids[i], [](void* p) { (*s_work)(*static_cast<Shared*>(p), kRounds); }, &shared, priorities[i], 0,
            "contender");
    std::thread plain([&] { work(shared, 300); });
    work(shared, kRounds); // the game thread's own share
    EXPECT_TRUE(WaitUntil([&] { return shared.finished == 6; }));
    plain.join();
    for (std::uint64_t id : ids) EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(id); }));
    EXPECT_FALSE(shared.overlap);
    EXPECT_EQ(shared.counter, 5L * kRounds + 300);
    EXPECT_TRUE(shared.lock.TryLock());
}

// A wake that comes after the sleeper has looked for work but before it parks is not lost: the
// sleeper sees the changed count and does not park. Without a wake it parks until one comes.
TEST_F(SchedulerTest, SleepUntilWokenLosesNoWakeBetweenTheLookAndThePark) {
    StartScheduler();
    struct Shared {
        std::atomic<std::uint32_t> wakes{0};
        std::atomic<int> stage{0};
        std::atomic<bool> parkNow{false};
    } shared;
    std::uint64_t id = 0;
    Kernel::CreateKernelThread(
        &id,
        [](void* p) {
            auto* s = static_cast<Shared*>(p);
            std::uint32_t seen = s->wakes.load();
            s->stage = 1; // has looked: nothing to do
            while (!s->parkNow) std::this_thread::yield();
            CThread::SleepUntilWoken(s->wakes, seen); // the wake came meanwhile: returns at once
            s->stage = 2;
            seen = s->wakes.load();
            CThread::SleepUntilWoken(s->wakes, seen); // parks until the next wake
            s->stage = 3;
        },
        &shared, 5, 0, "sleeper");
    ASSERT_TRUE(WaitUntil([&] { return shared.stage == 1; }));
    ++shared.wakes;
    CThread::Wakeup(id); // the sleeper has not parked: this wake alone would be lost
    shared.parkNow = true;
    ASSERT_TRUE(WaitUntil([&] { return shared.stage == 2 && (FlagsOf(id) & Kernel::WAIT_SLEEP); }));
    EXPECT_EQ(shared.stage, 2);
    ++shared.wakes;
    CThread::Wakeup(id);
    EXPECT_TRUE(WaitUntil([&] { return shared.stage == 3; }));
    EXPECT_TRUE(WaitUntil([&] { return !CThread::ExistsThread(id); }));
}

// Join parks the caller until the thread's record is gone, whether the thread sleeps in the
// scheduler or works outside it; a thread that does not exist, or the caller itself, returns at once.
TEST_F(SchedulerTest, JoinParksUntilTheThreadHasEnded) {
    StartScheduler();
    struct Work {
        std::atomic<bool> sleptOut{false};
        std::atomic<bool> spunOut{false};
    } work;
    std::uint64_t sleeper = 0, spinner = 0;
    Kernel::CreateKernelThread(
        &sleeper,
        [](void* p) {
            Kernel::SleepTicks(20);
            static_cast<Work*>(p)->sleptOut = true;
        },
        &work, 5, 0, "sleeper");
    Kernel::CreateKernelThread(
        &spinner,
        [](void* p) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            static_cast<Work*>(p)->spunOut = true;
        },
        &work, 6, 0, "spinner");
    CThread::Join(sleeper);
    EXPECT_TRUE(work.sleptOut);
    EXPECT_FALSE(CThread::ExistsThread(sleeper));
    CThread::Join(spinner);
    EXPECT_TRUE(work.spunOut);
    EXPECT_FALSE(CThread::ExistsThread(spinner));
    CThread::Join(spinner);                  // gone already
    CThread::Join(CThread::GetCurrentId()); // the caller itself
}

TEST_F(SchedulerTest, WorkerThreadsRunAndJoin) {
    StartScheduler();
    std::atomic<int> value{0};
    auto worker = Utility::Thread::Create([&value] {
        Kernel::SleepTicks(30);
        value = 7;
        return 3;
    });
    auto neverStarted = Utility::Thread::Create([&value] { value = 99; });
    worker->Start("Load Thread", 5);
    EXPECT_TRUE(worker->IsRunning());
    Utility::Thread::JoinAll();
    EXPECT_FALSE(worker->IsRunning());
    EXPECT_EQ(value, 7);
    EXPECT_EQ(worker->ExitCode(), 3);
    neverStarted.reset(); // destroyed without running its entry
    EXPECT_EQ(value, 7);

    // A record dropped while its thread runs (a scene that ends while its loader reads) waits for
    // the thread, which may still touch what the record's owner holds.
    auto reader = Utility::Thread::Create([&value] {
        Kernel::SleepTicks(30);
        value = 8;
    });
    reader->Start("Read Face", 5);
    reader.reset();
    EXPECT_EQ(value, 8);
}

// A scene polls its loader once a frame. Where frames are paced on the real devices the poll says
// the loader still runs; where nothing paces them (the null devices, or frames run as fast as a
// harness asks for them) it waits for the loader's end, so a load takes no frame whatever its time.
TEST_F(SchedulerTest, APollWaitsForTheLoadersEndWhereNothingPacesTheFrames) {
    struct Case {
        Kernel::Devices devices;
        bool manualPacing;
        bool pending;
    };
    const Kernel::Devices devices = Kernel::GetDevices();
    const bool manual = Kernel::IsManualPacing();
    StartScheduler();
    for (const Case c :
         {Case{Kernel::Devices::Real, false, true}, Case{Kernel::Devices::Real, true, false},
          Case{Kernel::Devices::Null, false, false}, Case{Kernel::Devices::Null, true, false}}) {
        SCOPED_TRACE(::testing::Message() << "null devices " << (c.devices == Kernel::Devices::Null)
                                          << ", manual pacing " << c.manualPacing);
        Kernel::SetDevices(c.devices);
        Kernel::SetManualPacing(c.manualPacing);
        std::atomic<bool> read{false};
        auto loader = Utility::Thread::Create([&read] {
            Kernel::SleepTicks(30);
            read = true;
        });
        loader->Start("Read Face", 5);
        EXPECT_EQ(loader->Pending(), c.pending);
        EXPECT_EQ(read.load(), !c.pending);
        loader.reset();
        EXPECT_TRUE(read);
    }
    Kernel::SetDevices(devices);
    Kernel::SetManualPacing(manual);
}

// A worker record that outlives its scheduler (a singleton's loader kept across a restart of the
// kernel) is not taken for running when the new scheduler gives its old id to a thread that lives
// on, and dropping it does not wait for that thread.
TEST_F(SchedulerTest, AWorkerFromAnEarlierSchedulerDoesNotOwnTheIdANewThreadGets) {
    StartScheduler();
    auto old = Utility::Thread::Create([] {});
    old->Start("Read Old", 5);
    Utility::Thread::JoinAll();
    ASSERT_FALSE(old->IsRunning());
    TearDown();

    StartScheduler();
    std::atomic<bool> open{false};
    std::vector<std::uint64_t> ids;
    for (int n = 0; n < 64 && (ids.empty() || ids.back() < 64); ++n) {
        std::uint64_t id = 0;
        ASSERT_EQ(Kernel::g_Thread->CreateThread(
                      &id,
                      [](void* p) {
                          while (!static_cast<std::atomic<bool>*>(p)->load()) Kernel::SleepTicks(1);
                      },
                      &open, 5, 0x4000, "Lives On"),
                  1);
        ids.push_back(id);
    }
    // Some thread of the new scheduler now has every small id, the old worker's among them.
    EXPECT_FALSE(old->IsRunning());
    EXPECT_FALSE(Utility::Thread::AnyRunning());
    old.reset(); // returns at once instead of waiting for the new thread
    open = true;
    EXPECT_TRUE(WaitUntil([&ids] {
        for (std::uint64_t id : ids)
            if (Kernel::CThread::ExistsThread(id)) return false;
        return true;
    }));
}

// A thread whose entry returns after its scheduler has gone (the kernel stopped while a loader still
// read) ends without touching the freed scheduler (the sanitizer build catches a touch).
TEST_F(SchedulerTest, AThreadThatOutlivesItsSchedulerEndsWithoutTouchingIt) {
    StartScheduler();
    struct Gate {
        std::atomic<bool> started{false};
        std::atomic<bool> open{false};
        std::atomic<bool> returned{false};
    } gate;
    std::uint64_t id = 0;
    ASSERT_EQ(Kernel::g_Thread->CreateThread(
                  &id,
                  [](void* p) {
                      auto* g = static_cast<Gate*>(p);
                      g->started = true;
                      while (!g->open) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                      g->returned = true;
                  },
                  &gate, 5, 0, "Late Reader"),
              1);
    // The loader is reading (it has started) when the scheduler goes.
    ASSERT_TRUE(WaitUntil([&gate] { return gate.started.load(); }));
    Kernel::CThread* scheduler = Kernel::g_Thread;
    Kernel::g_Thread = nullptr;
    delete scheduler;
    gate.open = true;
    EXPECT_TRUE(WaitUntil([&gate] { return gate.returned.load(); }));
    // Let the thread run its end.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

} // namespace SchedulerTestLocal
