// The battle's running loaders: at most one entry per loader number, each a worker thread that
// reads files and an install step that the game thread runs after the thread has ended (the
// objects of the graphics layer are made there, never on the worker). Only the game thread touches
// the list. Without a kernel scheduler (a tool or a test without one) the read runs at once on the
// calling thread and the entry waits only for its install.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace Utility {
class Thread;
}

namespace Battle {

class LoaderList {
public:
    using Step = std::function<void()>;

    static LoaderList& Instance();

    // Lists loader id and starts its read on a thread named name, one priority level above the
    // calling thread. A run of the same id that is still listed is awaited first (its thread
    // joined, its install dropped), so no thread is ever left unlisted.
    void Start(int id, const std::string& name, Step read, Step install);
    // True when loader id has finished: its thread is gone, its install has run and the entry is
    // removed. A loader that is not listed (never started, or polled to its end already) has
    // nothing to wait for: true.
    bool Poll(int id);
    bool IsListed(int id) const { return m_entries.count(id) != 0; }
    // Whether a listed loader's thread still runs.
    bool AnyRunning() const;
    std::size_t Count() const { return m_entries.size(); }
    // Waits until every listed loader thread has ended and empties the list; the installs are
    // dropped (what they would make is about to be reset).
    void JoinAll();

private:
    struct Entry {
        std::shared_ptr<Utility::Thread> thread;
        Step install;
    };
    static void Join(Entry& entry);

    std::map<int, Entry> m_entries;
};

} // namespace Battle
