// Utility::Thread: the game's worker thread. It runs one entry object (usually a loader lambda) on
// a scheduler thread, is polled from a coroutine until it has ended, and is joined at shutdown or
// when its record goes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace Utility {

class Thread {
public:
    class Entry {
    public:
        virtual ~Entry() = default;
        virtual int Run() = 0;
        Thread* owner = nullptr;
    };

    template <class F>
    class TEntry : public Entry {
    public:
        explicit TEntry(F fn) : m_fn(std::move(fn)) {}
        int Run() override {
            if constexpr (std::is_void_v<decltype(m_fn())>) {
                m_fn();
                return 0;
            } else {
                return static_cast<int>(m_fn());
            }
        }

    private:
        F m_fn;
    };

    // Moves the entry into a new record, which joins the live list unless a join is under way.
    static std::shared_ptr<Thread> Create(std::unique_ptr<Entry> entry);
    template <class F>
    static std::shared_ptr<Thread> Create(F fn) {
        return Create(std::unique_ptr<Entry>(new TEntry<F>(std::move(fn))));
    }

    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the entry on a scheduler thread of the given priority.
    void Start(const char* name, std::uint32_t priority);
    bool IsRunning() const;
    // Parks the caller until the thread has ended (at once when it never started or has ended).
    void Join() const;
    // For a poller that waits for a loader once a frame: true while the thread runs. Where no frame
    // pace hides how long the file system takes (the null devices, or frames run unpaced as a
    // harness runs them on either device), the poller waits for the thread's end instead, so that a
    // load takes the same frames in every run, however busy the machine is.
    bool Pending() const;
    int ExitCode() const { return m_exitCode; }

    // Waits until every live worker has ended (game shutdown).
    static void JoinAll();
    // Whether a live worker's thread still runs (harnesses that run frames unpaced let it finish).
    static bool AnyRunning();
    // Parks the caller until every live worker that runs now has ended, or until ticks 1 ms ticks
    // have passed; true when none runs any more. Harnesses that run frames unpaced wait here for
    // the workers' end instead of sleeping a guess of their time.
    static bool JoinRunning(std::uint32_t ticks);

private:
    Thread() = default;
    static void EntryMain(void* entry);
    // Whether the record's thread id belongs to the scheduler that runs now: a record that outlives
    // its scheduler (held by a singleton across a restart of the kernel) must not mistake another
    // thread that got the same id in the new scheduler for its own.
    bool HasCurrentId() const;

    std::unique_ptr<Entry> m_entry;
    std::uint64_t m_kernelThreadId = 0;
    std::uint64_t m_generation = 0;
    int m_exitCode = 0;
    // Set by the thread once its entry has returned (after the entry's work and the exit code) or
    // has left through the thread's exit: a release store, so that a poller that sees it with an
    // acquire load sees everything the entry wrote, and the poll takes no scheduler lock. Shared
    // with the thread, which may still set it after this record has gone.
    std::shared_ptr<std::atomic<bool>> m_done = std::make_shared<std::atomic<bool>>(false);
};

} // namespace Utility
