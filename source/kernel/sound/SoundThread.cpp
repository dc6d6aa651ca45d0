/*
 * Runs a sound worker on a scheduler thread when g_Thread is set and on a std::thread otherwise;
 * either way the entry reports its end through m_done, which Join waits for.
 */
#include "kernel/sound/SoundThread.h"

#include "kernel/thread/CThread.h"

namespace Kernel {

void SoundThread::Start(void (*entry)(void*), void* argument, std::uint32_t priority, const char* name) {
    // Cleared before the thread exists, so that a quick Finished is not overwritten.
    m_done.store(false);
    m_started = true;
    if (g_Thread) {
        m_id = 0;
        CreateKernelThread(&m_id, entry, argument, priority, 1u << 20, name);
    } else {
        m_system = std::thread(entry, argument);
    }
}

void SoundThread::Join() {
    if (!m_started) return;
    // Until Finished the thread is alive and the id is its own.
    if (m_id != 0 && g_Thread && !m_done.load(std::memory_order_acquire)) {
        CThread::Wakeup(m_id);
        CThread::Join(m_id);
    }
    while (!m_done.load(std::memory_order_acquire))
        SleepTicks(1);
    // A std::thread still joinable would terminate the program when destroyed or assigned over.
    if (m_system.joinable()) m_system.join();
    m_started = false;
}

void SoundThread::Wake() {
    if (m_id != 0 && g_Thread && !m_done.load(std::memory_order_acquire)) CThread::Wakeup(m_id);
}

void SoundSleepTick() {
    SleepTicks(1);
}

void SoundSleepTicks(std::uint32_t ticks) {
    SleepTicks(ticks);
}

} // namespace Kernel
