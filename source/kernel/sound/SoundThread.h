// Kernel::SoundThread: the worker thread of a sound object (mixer, fades, decoders). It is a
// scheduler thread when the kernel scheduler runs and a plain system thread otherwise (tools and
// tests that use the sound layer without the kernel start).
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

namespace Kernel {

class SoundThread {
public:
    SoundThread() = default;
    ~SoundThread() { Join(); }
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // Runs entry(argument) on a new thread. The entry must call Finished() as its very last step.
    void Start(void (*entry)(void*), void* argument, std::uint32_t priority, const char* name);
    // Marks the thread's work as done; nothing of the owner may be touched afterwards.
    void Finished() { m_done.store(true, std::memory_order_release); }
    bool IsRunning() const { return m_started && !m_done.load(std::memory_order_acquire); }
    // Cuts the thread's tick sleep short (a scheduler thread; a plain system thread sleeps on).
    void Wake();
    // Wakes the thread from its tick sleep and waits until the entry has called Finished (a
    // scheduler caller parks until the thread has ended).
    void Join();

private:
    std::uint64_t m_id = 0; // the scheduler thread's id
    std::thread m_system;
    std::atomic<bool> m_done{false};
    bool m_started = false;
};

// Sleeps one scheduler tick (1 ms), in the scheduler when the caller is one of its threads.
void SoundSleepTick();
// Sleeps the given number of ticks the same way; SoundThread::Join cuts the sleep short.
void SoundSleepTicks(std::uint32_t ticks);

} // namespace Kernel
