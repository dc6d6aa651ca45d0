#include "kernel/thread/Thread.h"

#include "kernel/app/Application.h"
#include "kernel/platform/OsClock.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/FramePacing.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace Utility {
namespace ThreadLocal {

std::mutex s_mutex;
std::vector<Thread*> s_live;
bool s_joining = false;

} // namespace ThreadLocal

std::shared_ptr<Thread> Thread::Create(std::unique_ptr<Entry> entry) {
    std::shared_ptr<Thread> t(new Thread);
    t->m_entry = std::move(entry);
    t->m_entry->owner = t.get();
    std::lock_guard lock(ThreadLocal::s_mutex);
    if (!ThreadLocal::s_joining) ThreadLocal::s_live.push_back(t.get());
    return t;
}

Thread::~Thread() {
    // A record that goes while its thread still runs waits for the thread: the thread writes its
    // exit code into the record, and what it works on may go with the record's owner (a loader of a
    // scene that ended early, at a game's shutdown or a mode change).
    if (HasCurrentId()) Kernel::CThread::Join(m_kernelThreadId);
    std::lock_guard lock(ThreadLocal::s_mutex);
    if (!ThreadLocal::s_joining) ThreadLocal::s_live.erase(std::remove(ThreadLocal::s_live.begin(), ThreadLocal::s_live.end(), this), ThreadLocal::s_live.end());
}

void Thread::Start(const char* name, std::uint32_t priority) {
    Entry* entry = m_entry.release();
    if (!entry) return;
    m_generation = Kernel::CThread::CurrentGeneration();
    Kernel::CreateKernelThread(&m_kernelThreadId, &Thread::EntryMain, entry, priority, 0x4000, name);
}

bool Thread::HasCurrentId() const {
    return m_kernelThreadId != 0 && m_generation == Kernel::CThread::CurrentGeneration();
}

void Thread::EntryMain(void* p) {
    std::unique_ptr<Entry> entry(static_cast<Entry*>(p));
    // An entry that leaves through the thread's exit unwinds this frame after its record has gone
    // (the owner may have gone with it): the end is then marked in the shared flag only.
    struct MarkDone {
        std::shared_ptr<std::atomic<bool>> done;
        ~MarkDone() { done->store(true, std::memory_order_release); }
    } markDone{entry->owner->m_done};
    entry->owner->m_exitCode = entry->Run();
    entry.reset();
    markDone.done->store(true, std::memory_order_release);
    Kernel::g_Thread->ExitThread();
}

void Thread::Join() const {
    if (HasCurrentId()) Kernel::CThread::Join(m_kernelThreadId);
}

bool Thread::Pending() const {
    if (!IsRunning()) return false;
    if (Kernel::GetDevices() != Kernel::Devices::Null && !Kernel::IsManualPacing()) return true;
    Join();
    return false;
}

bool Thread::IsRunning() const { return HasCurrentId() && !m_done->load(std::memory_order_acquire); }

bool Thread::AnyRunning() {
    std::lock_guard lock(ThreadLocal::s_mutex);
    return std::any_of(ThreadLocal::s_live.begin(), ThreadLocal::s_live.end(), [](const Thread* t) { return t->IsRunning(); });
}

bool Thread::JoinRunning(std::uint32_t ticks) {
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(ThreadLocal::s_mutex);
        for (const Thread* t : ThreadLocal::s_live)
            if (t->IsRunning()) ids.push_back(t->m_kernelThreadId);
    }
    // The bound is shared by all of them (the tick thread's ticks pass in milliseconds).
    const std::uint32_t start = Kernel::Platform::TickCountMs();
    for (std::uint64_t id : ids) {
        const std::uint32_t spent = Kernel::Platform::TickCountMs() - start;
        if (spent >= ticks || !Kernel::CThread::Join(id, ticks - spent)) break;
    }
    return !AnyRunning();
}

void Thread::JoinAll() {
    // The ids are taken under the mutex: a record may be destroyed while the join waits.
    std::vector<std::uint64_t> ids;
    {
        std::lock_guard lock(ThreadLocal::s_mutex);
        ThreadLocal::s_joining = true;
        for (Thread* t : ThreadLocal::s_live)
            if (t->HasCurrentId()) ids.push_back(t->m_kernelThreadId);
    }
    for (std::uint64_t id : ids)
        Kernel::CThread::Join(id);
    std::lock_guard lock(ThreadLocal::s_mutex);
    ThreadLocal::s_live.clear();
    ThreadLocal::s_joining = false;
}

} // namespace Utility
