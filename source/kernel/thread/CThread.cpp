#include "kernel/thread/CThread.h"

#include "kernel/app/ErrorReport.h"
#include "kernel/platform/OsThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace Kernel {

CThread* g_Thread = nullptr;

namespace CThreadLocal {

constexpr std::uint32_t kMinStack = 0x100000;

// Raised by ExitThread to unwind a scheduler thread's stack back to its body.
struct ExitSignal {
    bool value;
};

bool Runnable(const ThreadRecord* r) { return (r->flags & kNotRunnableMask) == 0; }

// The schedulers that exist, by address and generation. A scheduler thread whose entry returns after
// its scheduler has gone (the kernel stopped while a loader still ran) must not touch it: it looks
// here under this lock, which the destructor takes before it frees the records.
std::mutex& LiveMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::pair<const CThread*, std::uint64_t>>& LiveSchedulers() {
    static std::vector<std::pair<const CThread*, std::uint64_t>> live;
    return live;
}
std::atomic<std::uint64_t> g_generations{0};

// The calling thread's record, with the scheduler it belongs to: reached without the scheduler lock
// or a search. A record of an earlier scheduler (or one made at the same address later) does not
// match.
struct CurrentRecord {
    const CThread* owner = nullptr;
    std::uint64_t generation = 0;
    ThreadRecord* record = nullptr;
};
thread_local CurrentRecord t_current;

// Parks the calling thread on its wait word until a pass gives it a place.
void Park(ThreadWake& wake) {
    for (;;) {
        const std::uint32_t word = wake.wake.load(std::memory_order_acquire);
        if (word & ThreadWake::kGo) break;
        wake.wake.wait(word, std::memory_order_acquire);
    }
    wake.wake.store(0, std::memory_order_relaxed);
}

} // namespace CThreadLocal

void CThreadBase::Sleep(std::uint32_t ticks) {
    Lock();
    ThreadRecord* self = GetCurrentThreadRecord();
    if (self) {
        self->flags = (self->flags & ~(WAIT_FRAME | WAIT_VSYNC)) | WAIT_SLEEP;
        self->sleepTicks = ticks;
    }
    Unlock();
    if (self) RequestChangeThread();
}

CThread::CThread(std::uint32_t maxRunning) {
    m_generation = ++CThreadLocal::g_generations;
    {
        std::lock_guard live(CThreadLocal::LiveMutex());
        CThreadLocal::LiveSchedulers().emplace_back(this, m_generation);
    }
    m_running.reserve(8);
    m_kept.reserve(8);
    auto* main = new ThreadRecord;
    main->name = "Main";
    main->priority = 4;
    main->wake = std::make_unique<ThreadWake>();
    main->wake->osThreadId = Platform::CurrentOsThreadId();
    main->owner = this;
    main->id = NewThreadId();
    m_levelHeads[4] = main;
    m_levelCursors[4] = main;
    m_running.push_back(main);
    CThreadLocal::t_current = {this, m_generation, main};

    m_maxRunning = maxRunning ? maxRunning : std::min(Platform::ProcessorCount(), 8u);
    m_lockEnabled = true;
    m_tickThreadRunning = true;
    if (!Platform::StartOsThread(&CThread::_TickThread, this, CThreadLocal::kMinStack)) KERNEL_FATAL("_beginthreadex() error.\n");
}

CThread::~CThread() {
    // The stop cuts the tick thread's current millisecond short and its end is signalled, so the
    // scheduler's end waits for no clock.
    {
        std::unique_lock lock(m_tickMutex);
        m_tickThreadStop = true;
        m_tickCondition.notify_all();
        m_tickCondition.wait(lock, [this] { return !m_tickThreadRunning; });
    }
    // From here a thread that ends leaves this scheduler alone.
    {
        std::lock_guard live(CThreadLocal::LiveMutex());
        auto& schedulers = CThreadLocal::LiveSchedulers();
        schedulers.erase(std::remove(schedulers.begin(), schedulers.end(), std::pair<const CThread*, std::uint64_t>(this, m_generation)),
                         schedulers.end());
    }
    // A thread that has just ended may still be inside its last locked step.
    Lock();
    Unlock();
    m_lockEnabled = false;
    // Records still alive here belong to threads that never ended (the game thread "Main" and
    // parked service threads); free them with the scheduler.
    for (ThreadRecord*& head : m_levelHeads) {
        while (head) {
            ThreadRecord* r = head;
            head = r->next;
            delete r;
        }
    }
    m_running.clear();
}

void CThread::Lock() {
    if (m_lockEnabled) m_lock.Enter();
}

bool CThread::TryLock() { return m_lockEnabled ? m_lock.TryEnter() : true; }

void CThread::Unlock() {
    if (m_lockEnabled) m_lock.Leave();
}

std::uint64_t CThread::NewThreadId() {
    Lock();
    const std::uint64_t id = m_nextId;
    for (;;) {
        m_nextId = (m_nextId + 1) & 0xFFFFFFFFull;
        if (m_nextId == 0) m_nextId = 1;
        if (!FindRecord(m_nextId)) break;
    }
    Unlock();
    return id;
}

ThreadRecord* CThread::FindRecord(std::uint64_t id) {
    for (ThreadRecord* head : m_levelHeads)
        for (ThreadRecord* r = head; r; r = r->next)
            if (r->id == id) return r;
    return nullptr;
}

ThreadRecord* CThread::GetCurrentThreadRecord() {
    const CThreadLocal::CurrentRecord& current = CThreadLocal::t_current;
    return current.owner == this && current.generation == m_generation ? current.record : nullptr;
}

int CThread::CreateThread(std::uint64_t* outId, void (*entry)(void*), void* argument, std::uint32_t priority,
                          std::uint32_t stackSize, const char* name) {
    auto* r = new ThreadRecord;
    r->name = name ? name : "";
    r->priority = std::min<std::uint32_t>(priority & 0x3FFFFFFF, 7);
    r->flags = (priority >> 23) & 0x180;
    r->entry = entry;
    r->argument = argument;
    r->wake = std::make_unique<ThreadWake>();
    r->owner = this;
    r->id = NewThreadId();

    Lock();
    ThreadRecord*& head = m_levelHeads[r->priority];
    if (!head) {
        head = r;
        m_levelCursors[r->priority] = r;
    } else {
        ThreadRecord* tail = head;
        while (tail->next) tail = tail->next;
        tail->next = r;
        r->prev = tail;
    }
    if (outId) *outId = r->id;
    if (!Platform::StartOsThread(&CThread::_ThreadMain, r, std::max(stackSize, CThreadLocal::kMinStack))) {
        Unlock();
        KERNEL_FATAL("CreateThread() error.\n");
    }
    _ChangeThread();
    Unlock();
    return 1;
}

void CThread::_ThreadMain(void* p) {
    auto* r = static_cast<ThreadRecord*>(p);
    CThread* self = r->owner;
    // The creator holds the lock until the record is complete; the thread announces itself under it.
    self->Lock();
    r->wake->osThreadId = Platform::CurrentOsThreadId();
    CThreadLocal::t_current = {self, self->m_generation, r};
    void (*entry)(void*) = r->entry;
    void* argument = r->argument;
    const std::uint64_t generation = self->m_generation;
    self->Unlock();
    try {
        entry(argument);
    } catch (const CThreadLocal::ExitSignal&) {
        // ExitThread has removed the record.
        return;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scheduler thread ended by an exception: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "scheduler thread ended by an unknown exception\n");
    }
    // A thread whose entry returned or raised ends here; its scheduler may have gone meanwhile.
    std::lock_guard live(CThreadLocal::LiveMutex());
    const auto& schedulers = CThreadLocal::LiveSchedulers();
    if (std::find(schedulers.begin(), schedulers.end(), std::pair<const CThread*, std::uint64_t>(self, generation)) !=
        schedulers.end())
        self->RemoveCurrentRecord();
}

void CThread::UnlinkRecord(ThreadRecord* r) {
    const std::uint32_t level = r->priority;
    if (m_levelCursors[level] == r) m_levelCursors[level] = r->next ? r->next : r->prev;
    if (r->prev) r->prev->next = r->next;
    else m_levelHeads[level] = r->next;
    if (r->next) r->next->prev = r->prev;
    m_running.erase(std::remove(m_running.begin(), m_running.end(), r), m_running.end());
}

void CThread::RemoveCurrentRecord() {
    Lock();
    ThreadRecord* r = GetCurrentThreadRecord();
    if (r) {
        // Those who wait for this thread's end go on.
        for (const std::uint64_t id : r->joiners)
            if (ThreadRecord* joiner = FindRecord(id)) joiner->flags &= ~WAIT_SLEEP;
        UnlinkRecord(r);
        delete r;
        CThreadLocal::t_current = {};
    }
    // The place this thread held goes to the next one.
    _ChangeThread();
    Unlock();
}

void CThread::ExitThread() {
    RemoveCurrentRecord();
    throw CThreadLocal::ExitSignal{true};
}

void CThread::Sleep(std::uint32_t ticks) { CThreadBase::Sleep(ticks); }

void CThread::RequestChangeThread() {
    Lock();
    ThreadRecord* r = GetCurrentThreadRecord();
    ThreadWake* wake = nullptr;
    if (r && !(r->flags & UNMANAGED) && (r->flags & kWaitMask)) {
        wake = r->wake.get();
        wake->wake.store(ThreadWake::kParked, std::memory_order_relaxed);
    }
    _ChangeThread();
    Unlock();
    // The record cannot go away while its own thread waits here.
    if (wake) CThreadLocal::Park(*wake);
}

void CThread::_TickThread(void* p) {
    auto* self = static_cast<CThread*>(p);
    for (;;) {
        {
            // A tick a millisecond, as a sleep of that length gives; only the stop ends the wait
            // early.
            std::unique_lock lock(self->m_tickMutex);
            if (self->m_tickCondition.wait_for(lock, std::chrono::milliseconds(1),
                                               [self] { return self->m_tickThreadStop; }))
                break;
        }
        if (!self->TryLock()) continue;
        for (ThreadRecord* head : self->m_levelHeads)
            for (ThreadRecord* r = head; r; r = r->next)
                if ((r->flags & WAIT_SLEEP) && r->sleepTicks != 0 && --r->sleepTicks == 0) r->flags &= ~WAIT_SLEEP;
        self->_ChangeThread();
        self->Unlock();
    }
    // Notified under the lock: the destructor sees the end only once this thread has let the lock
    // go, and after that this thread touches the scheduler no more.
    std::lock_guard lock(self->m_tickMutex);
    self->m_tickThreadRunning = false;
    self->m_tickCondition.notify_all();
}

void CThread::_ChangeThread() {
    // Records that hold a place and have not parked keep it.
    std::vector<ThreadRecord*>& kept = m_kept;
    kept.clear();
    for (ThreadRecord* r : m_running)
        if ((r->flags & kWaitMask) == 0) kept.push_back(r);
    m_running.clear();
    std::uint32_t count = static_cast<std::uint32_t>(kept.size());

    for (std::uint32_t level = 0; level < 8; ++level) {
        const bool always = level <= kAlwaysAdmittedLevel;
        if (!always && count >= m_maxRunning) break;
        ThreadRecord* start = m_levelCursors[level];
        if (!m_levelHeads[level] || !start) continue;
        ThreadRecord* cur = start;
        auto advance = [&](ThreadRecord* r) { return r->next ? r->next : m_levelHeads[level]; };
        for (;;) {
            const bool sticky = (cur->flags & STICKY) && !(cur->flags & UNMANAGED);
            if (!sticky) cur = advance(cur);
            if (CThreadLocal::Runnable(cur)) {
                if (std::find(kept.begin(), kept.end(), cur) == kept.end() &&
                    std::find(m_running.begin(), m_running.end(), cur) == m_running.end()) {
                    m_running.push_back(cur);
                    ++count;
                }
                m_levelCursors[level] = cur;
                if (cur->flags & STICKY) break;
            } else if (cur->flags & STICKY) {
                cur = advance(cur);
            }
            if (cur == start || (!always && count >= m_maxRunning)) break;
        }
    }
    m_running.insert(m_running.end(), kept.begin(), kept.end());
    // Every thread with a place that is parked is woken on its own word; the others run already.
    for (ThreadRecord* r : m_running) {
        std::atomic<std::uint32_t>& word = r->wake->wake;
        if ((word.load(std::memory_order_relaxed) & (ThreadWake::kParked | ThreadWake::kGo)) != ThreadWake::kParked)
            continue;
        word.fetch_or(ThreadWake::kGo, std::memory_order_release);
        word.notify_one();
    }
}

// A record's id and level stay as made and only its own thread asks for them: no lock is needed.
std::uint64_t CThread::GetCurrentId() {
    CThread* t = g_Thread;
    if (!t) return 0;
    const ThreadRecord* r = t->GetCurrentThreadRecord();
    return r ? r->id : 0;
}

std::uint32_t CThread::GetCurrentThreadPriority() {
    CThread* t = g_Thread;
    if (!t) return 4;
    const ThreadRecord* r = t->GetCurrentThreadRecord();
    return r ? r->priority : 4;
}

std::uint32_t CThread::GetVSyncInterval() {
    CThread* t = g_Thread;
    if (!t) return 1;
    t->Lock();
    const std::uint32_t v = t->m_vsyncsPerFrame;
    t->Unlock();
    return v;
}

std::uint64_t CThread::CurrentGeneration() {
    const CThread* t = g_Thread;
    return t ? t->m_generation : 0;
}

bool CThread::ExistsThread(std::uint64_t id) {
    CThread* t = g_Thread;
    if (!t) return false;
    t->Lock();
    const bool exists = t->FindRecord(id) != nullptr;
    t->Unlock();
    return exists;
}

void CThread::Wakeup(std::uint64_t id) {
    CThread* t = g_Thread;
    if (!t) return;
    t->Lock();
    if (ThreadRecord* r = t->FindRecord(id)) {
        r->flags &= ~(WAIT_FRAME | WAIT_VSYNC | WAIT_SLEEP);
        r->sleepTicks = 0;
    }
    t->Unlock();
    t->RequestChangeThread();
}

void CThread::SleepUntilWoken(const std::atomic<std::uint32_t>& wakes, std::uint32_t seen) {
    CThread* t = g_Thread;
    ThreadRecord* self = t ? t->GetCurrentThreadRecord() : nullptr;
    if (!self) {
        Platform::OsSleepMs(1);
        return;
    }
    t->Lock();
    // Relaxed is enough: a waker changes the count before it takes this lock for its Wakeup. When
    // its Wakeup came first, the lock orders the change before this read; when it comes later, it
    // finds the sleep bit set here and clears it.
    const bool park = wakes.load(std::memory_order_relaxed) == seen;
    if (park) {
        self->flags = (self->flags & ~(WAIT_FRAME | WAIT_VSYNC)) | WAIT_SLEEP;
        self->sleepTicks = 0;
    }
    t->Unlock();
    if (park) t->RequestChangeThread();
}

bool CThread::Join(std::uint64_t id, std::uint32_t ticks) {
    CThread* t = g_Thread;
    if (!t || id == 0) return true;
    // The ticks still to wait when the wait is bounded.
    std::uint32_t left = ticks;
    for (;;) {
        t->Lock();
        ThreadRecord* target = t->FindRecord(id);
        ThreadRecord* self = t->GetCurrentThreadRecord();
        if (!target || target == self) {
            t->Unlock();
            return true;
        }
        if (ticks != 0 && left == 0) {
            t->Unlock();
            return false;
        }
        if (!self) {
            t->Unlock();
            Platform::OsSleepMs(1);
            if (ticks != 0) --left;
            continue;
        }
        // Parked until the target's end (or a Wakeup) releases the caller; a bounded wait also
        // counts its ticks down, and the tick that ends them releases it as well.
        target->joiners.push_back(self->id);
        self->flags = (self->flags & ~(WAIT_FRAME | WAIT_VSYNC)) | WAIT_SLEEP;
        self->sleepTicks = left;
        t->Unlock();
        t->RequestChangeThread();
        t->Lock();
        if (ThreadRecord* still = t->FindRecord(id)) {
            auto& joiners = still->joiners;
            joiners.erase(std::remove(joiners.begin(), joiners.end(), self->id), joiners.end());
        }
        left = self->sleepTicks;
        self->sleepTicks = 0;
        t->Unlock();
    }
}

std::uint32_t CThread::Suspend(std::uint64_t id) {
    CThread* t = g_Thread;
    if (!t) return 0;
    t->Lock();
    ThreadRecord* r = t->FindRecord(id);
    std::uint32_t old = 0;
    if (r) {
        old = r->suspendCount++;
        if (static_cast<std::int32_t>(r->suspendCount) > 0) r->flags |= WAIT_SUSPEND;
    }
    t->Unlock();
    t->RequestChangeThread();
    return old;
}

std::uint32_t CThread::Resume(std::uint64_t id) {
    CThread* t = g_Thread;
    if (!t) return 0;
    t->Lock();
    ThreadRecord* r = t->FindRecord(id);
    std::uint32_t old = 0;
    if (r) {
        old = r->suspendCount;
        if (r->suspendCount > 0) --r->suspendCount;
        if ((r->flags & WAIT_SUSPEND) && r->suspendCount == 0) r->flags &= ~WAIT_SUSPEND;
    }
    t->Unlock();
    t->RequestChangeThread();
    return old;
}

std::uint32_t CThread::ReleaseFlagWaiters(std::uint64_t headId, std::uint32_t value) {
    CThread* t = g_Thread;
    if (!t) return value;
    t->Lock();
    ThreadRecord* r = t->FindRecord(headId);
    while (r) {
        ThreadRecord* next = r->nextEventWaiter;
        r->flags = (r->flags & ~WAIT_EVENT) | RELEASED;
        r->prevEventWaiter = nullptr;
        r->nextEventWaiter = nullptr;
        r = next;
    }
    t->Unlock();
    return value;
}

int CreateKernelThread(std::uint64_t* outId, void (*entry)(void*), void* argument, std::uint32_t priority,
                       std::uint32_t stackSize, const char* name) {
    return g_Thread->CreateThread(outId, entry, argument, priority, stackSize, name);
}

void SleepTicks(std::uint32_t ticks) {
    CThread* t = g_Thread;
    if (t) {
        if (t->GetCurrentThreadRecord() != nullptr) {
            t->Sleep(ticks);
            return;
        }
    }
    Platform::OsSleepMs(ticks);
}

} // namespace Kernel
