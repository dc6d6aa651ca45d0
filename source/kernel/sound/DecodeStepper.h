// Kernel::Utility::DecodeStepper: one thread that steps many Ogg streams, each at the pace its own
// decode thread would keep (CDecodeOggContainerBase::Step). The null output's silent streams use
// it, so that a sound played there starts no thread.
#pragma once

#include "kernel/sound/SoundThread.h"
#include "kernel/thread/CSemaphoreSuper.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace Kernel::Utility {

class CDecodeOggContainerBase;

class DecodeStepper : public CSemaphoreSuper {
public:
    // Starts the stepping thread.
    DecodeStepper();
    ~DecodeStepper() override;
    DecodeStepper(const DecodeStepper&) = delete;
    DecodeStepper& operator=(const DecodeStepper&) = delete;

    // Ends the stepping thread; streams still held are no longer stepped.
    void Stop();
    // Takes a stream; its first step comes at once.
    void Add(CDecodeOggContainerBase* stream);
    // Gives a stream back, after a step of it that is under way has ended.
    void Remove(CDecodeOggContainerBase* stream);
    std::size_t StreamCount();

private:
    struct Entry {
        CDecodeOggContainerBase* stream = nullptr;
        std::uint32_t ticks = 0; // until its next step
    };

    static void ThreadMain(void* self);
    void Run();
    // Counts the ticks since the last pass off every stream and steps those that are due; returns
    // the ticks until the next step (0: no streams).
    std::uint32_t Pass();
    Entry* Find(const CDecodeOggContainerBase* stream);

    std::vector<Entry> m_streams;
    std::vector<CDecodeOggContainerBase*> m_due;
    CDecodeOggContainerBase* m_stepping = nullptr;
    std::chrono::steady_clock::time_point m_lastPass;
    std::atomic<std::uint32_t> m_wakes{0};
    // Ticks of the thread's current sleep; kIdle while it waits for a stream.
    static constexpr std::uint32_t kIdle = 0xFFFFFFFFu;
    std::atomic<std::uint32_t> m_sleep{0};
    std::atomic<bool> m_stop{false};
    SoundThread m_thread;
};

} // namespace Kernel::Utility
