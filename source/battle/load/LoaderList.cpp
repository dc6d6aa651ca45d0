#include "battle/load/LoaderList.h"

#include "battle/load/LoaderHold.h"
#include "kernel/thread/CThread.h"
#include "kernel/thread/Thread.h"

namespace Battle {

LoaderList& LoaderList::Instance() {
    static LoaderList list;
    return list;
}

void LoaderList::Join(Entry& entry) {
    if (!entry.thread) return;
    entry.thread->Join();
    entry.thread.reset();
}

void LoaderList::Start(int id, const std::string& name, Step read, Step install) {
    if (auto it = m_entries.find(id); it != m_entries.end()) {
        Join(it->second);
        m_entries.erase(it);
    }
    Entry& entry = m_entries[id];
    entry.install = std::move(install);
    if (!Kernel::g_Thread) {
        if (read) read();
        return;
    }
    entry.thread = Utility::Thread::Create([id, read = std::move(read)] {
        LoaderHold::Pass(id);
        if (read) read();
    });
    entry.thread->Start(name.c_str(), Kernel::CThread::GetCurrentThreadPriority() + 1);
}

bool LoaderList::Poll(int id) {
    auto it = m_entries.find(id);
    if (it == m_entries.end()) return true;
    // On the null devices a loader waits for its end (Pending), so that a battle's frames do not
    // follow the file system's pace; one that a hold keeps back is watched frame by frame.
    const std::shared_ptr<Utility::Thread>& thread = it->second.thread;
    if (thread && (LoaderHold::IsHeld(id) ? thread->IsRunning() : thread->Pending())) return false;
    Step install = std::move(it->second.install);
    m_entries.erase(it);
    if (install) install();
    return true;
}

bool LoaderList::AnyRunning() const {
    for (const auto& [id, entry] : m_entries)
        if (entry.thread && entry.thread->IsRunning()) return true;
    return false;
}

void LoaderList::JoinAll() {
    for (auto& [id, entry] : m_entries)
        Join(entry);
    m_entries.clear();
}

} // namespace Battle
